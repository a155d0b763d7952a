/*
 * Checks a typed view on the letter an envelope holds: it is made only if the letter is of the
 * wanted class, and then gives access to that class's members.
 */
#include "kiv/envelope.h"

#include <gtest/gtest.h>

#include <memory>

namespace lvtest_file::envelope_test {

namespace {

struct Letter {
  virtual ~Letter() = default;
};
struct Wide : Letter {
  int width = 3;
};
struct Narrow : Letter {};

struct Envelope {
  std::shared_ptr<const Letter> body;
  const std::shared_ptr<const Letter>& letter() const { return body; }
};

TEST(Envelope, TypedViewOfTheLetter) {
  Envelope envelope{std::make_shared<const Wide>()};
  // The view must hold the letter itself, since the envelope's body is replaced while the view is
  // in use.
  const kiv::envelope_of<Wide> view(envelope);
  envelope.body = std::make_shared<const Narrow>();
  // The view keeps the letter it was made on.
  EXPECT_EQ(view->width, 3);
  EXPECT_EQ((*view).width, 3);
}

TEST(Envelope, AnotherClassOrNoLetterFails) {
  EXPECT_THROW(kiv::envelope_of<Wide>(Envelope{std::make_shared<const Narrow>()}),
               kiv::bad_envelope_cast);
  try {
    // An envelope without a letter fails like one with a letter of another class.
    kiv::envelope_of<Wide> view(Envelope{});
    FAIL() << "nothing was thrown";
  } catch (const std::bad_cast& error) {
    EXPECT_STREQ(error.what(), "kiv::envelope_of cast: conversion failed.");
  }
}

} // namespace

} // namespace lvtest_file::envelope_test
