/*
 * Supplies the fixed message that a failed envelope cast carries.
 */
#include "kiv/envelope.h"

namespace kiv {

const char* bad_envelope_cast::what() const noexcept {
  return "kiv::envelope_of cast: conversion failed.";
}

} // namespace kiv
