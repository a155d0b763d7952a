#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace kiv {

// The readable name of a type, as a key and for messages.
std::string type_key(const std::type_info& type_A);

// A small service locator: one shared object per tag type. A tag is an empty type whose
// `value_type` says what is stored under it, so a bundle of shared objects can travel through
// layers that do not know their types.
class dynamic_context {
public:
  template <class Tag>
  using pointer = std::shared_ptr<typename Tag::value_type>;

  dynamic_context() = default;
  dynamic_context(const dynamic_context&) = default;
  dynamic_context& operator=(const dynamic_context& other_A) {
    dynamic_context copy(other_A);
    swap(copy);
    return *this;
  }
  void swap(dynamic_context& other_A) noexcept { entries_M.swap(other_A.entries_M); }

  template <class Tag>
  void set(pointer<Tag> value_A) {
    entries_M.insert_or_assign(key<Tag>(), std::any(std::move(value_A)));
  }

  // Throws std::domain_error when nothing is stored under the tag; a stored null is returned.
  template <class Tag>
  pointer<Tag> get() const {
    auto found = entries_M.find(key<Tag>());
    if (found == entries_M.end())
      throw std::domain_error("unrecognised dynamic_context key: " + key<Tag>());
    return std::any_cast<pointer<Tag>>(found->second);
  }

  template <class Tag>
  std::optional<pointer<Tag>> find() const {
    auto found = entries_M.find(key<Tag>());
    if (found == entries_M.end())
      return std::nullopt;
    return std::any_cast<pointer<Tag>>(found->second);
  }

  // The stored object, or a new default one (not stored) when there is none or it is null.
  template <class Tag>
  pointer<Tag> value_or_new() const {
    if (auto found = find<Tag>(); found && *found)
      return *found;
    return std::make_shared<typename Tag::value_type>();
  }

  std::size_t size() const { return entries_M.size(); }

private:
  // Demangled once per tag: a context is asked for each cell of a refresh, tens of thousands.
  template <class Tag>
  static const std::string& key() {
    static const std::string key_of_tag = type_key(typeid(Tag));
    return key_of_tag;
  }

  std::map<std::string, std::any> entries_M;
};

} // namespace kiv
