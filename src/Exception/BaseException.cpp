/*
 * Instantiates both exception flavours once, matching the header's extern template declarations.
 */
#include "src/Exception/BaseException.h"

namespace LVException {

template class BaseExceptionOf<std::logic_error>;
template class BaseExceptionOf<std::runtime_error>;

} // namespace LVException
