#pragma once

#include <boost/property_tree/ptree.hpp>

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace kiv {

// A store of text values under '.'-separated keys ("layout.word_matrix.saved"), kept in an XML
// file in which each part of a key is one nested element below the root "configuration".
//
// Optionally a tree of declarations says which keys are allowed: a key is declared when the
// declarations hold the key followed by ".is_key". Callers check a key before they change it;
// the changing operations themselves check nothing. Optionally another configuration supplies
// the values that this one lacks, and may have defaults of its own.
class configuration {
public:
  using tree = boost::property_tree::ptree;

  class unknown_key : public std::bad_cast {
  public:
    explicit unknown_key(std::string key_A) : key_M(std::move(key_A)) {}
    const char* what() const noexcept override { return "unknown configuration key"; }
    std::string key() const { return key_M; }

  private:
    std::string key_M;
  };

  class bad_value_cast : public std::bad_cast {
  public:
    const char* what() const noexcept override { return "error converting configuration value"; }
  };

  // The longest configuration file that is read. A configuration holds a few short values;
  // the bound keeps a hostile file from exhausting memory.
  static constexpr std::size_t largest_file = 1024 * 1024;

  configuration() = default;
  configuration(std::shared_ptr<const tree> declarations_A,
                std::shared_ptr<const configuration> defaults_A);
  configuration(const configuration&) = delete;
  configuration& operator=(const configuration&) = delete;

  void set_declarations_and_defaults(std::shared_ptr<const tree> declarations_A,
                                     std::shared_ptr<const configuration> defaults_A);

  // The own value at key_A, else the answer of the defaults chain, else nothing.
  std::optional<std::string> get(const std::string& key_A) const;
  // Whether the own values hold key_A; the defaults are not asked.
  bool has(const std::string& key_A) const;
  // Whether the value of key_A would come from the defaults chain.
  bool is_defaulted(const std::string& key_A) const;
  // The own subtree at key_A, or an empty tree; the defaults are not asked.
  const tree& get_child(const std::string& key_A) const;
  bool is_modified() const { return modified_M; }

  // Throw unknown_key unless key_A is a declared key, or for check_path a declared path (a
  // subtree or a part of a key). Without declarations every key passes.
  void check_key(const std::string& key_A) const;
  void check_path(const std::string& key_A) const;

  // Sets the text at key_A, making the elements on the way; of equal names the first is taken.
  void put(const std::string& key_A, const std::string& value_A);
  // Puts a copy of value_A at key_A, replacing what was there.
  void put_child(const std::string& key_A, const tree& value_A);
  // Removes every node that key_A names. When the part before the last '.' names nothing,
  // nothing changes and the store is not marked modified.
  void erase(const std::string& key_A);
  // Removes all values; marks the store modified only when there were any.
  void clear();

  // Writes the XML text to out_A when out_A is good. The mark is cleared only when the stream is
  // still good after the text has been written and flushed; the caller checks the mark.
  void write(std::ostream& out_A);
  // Writes the file through a temporary file beside it, so that the old file stays whole until
  // the new one is complete. A failure throws the runtime flavour and leaves the mark set.
  void write(const std::filesystem::path& path_A);

  // Replaces all values by those under the root "configuration" of the XML text, comments
  // dropped. A text without that root throws unknown_key("configuration"); a malformed text, or
  // one longer than largest_file, throws the XML reader's error. On failure the values and the
  // mark stay as they were.
  void read(std::istream& in_A);

private:
  std::string text() const;

  tree values_M;
  std::shared_ptr<const tree> declarations_M;
  std::shared_ptr<const configuration> defaults_M;
  bool modified_M = false;
};

} // namespace kiv
