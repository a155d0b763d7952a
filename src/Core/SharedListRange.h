#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

namespace LVCore {

// An iterator over a list that shares ownership of the list, so that the list lives as long as
// anyone holds an iterator into it; no other owner is needed.
template <class T>
class SharedListIterator {
public:
  using List = std::list<T>;
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = const T&;

  SharedListIterator() = default;
  SharedListIterator(std::shared_ptr<const List> list_A, typename List::const_iterator position_A)
      : list_M(std::move(list_A)), position_M(position_A) {}

  reference operator*() const { return *position_M; }
  pointer operator->() const { return &*position_M; }

  SharedListIterator& operator++() {
    ++position_M;
    return *this;
  }
  SharedListIterator operator++(int) {
    SharedListIterator before(*this);
    ++position_M;
    return before;
  }
  SharedListIterator& operator--() {
    --position_M;
    return *this;
  }
  SharedListIterator operator--(int) {
    SharedListIterator before(*this);
    --position_M;
    return before;
  }

  friend bool operator==(const SharedListIterator& first_A, const SharedListIterator& second_A) {
    return first_A.position_M == second_A.position_M;
  }

private:
  std::shared_ptr<const List> list_M;
  typename List::const_iterator position_M;
};

// A list handed out as a range of two such iterators: copies of the range, or of either
// iterator, keep the whole list alive and walk the same entries.
template <class T>
class SharedListRange {
public:
  using iterator = SharedListIterator<T>;
  using const_iterator = iterator;

  // An empty range (over an empty list of its own).
  SharedListRange() : SharedListRange(std::make_shared<const std::list<T>>()) {}
  explicit SharedListRange(const std::shared_ptr<const std::list<T>>& list_A)
      : first_M(list_A, list_A->begin()), second_M(list_A, list_A->end()) {}

  iterator begin() const { return first_M; }
  iterator end() const { return second_M; }
  bool empty() const { return first_M == second_M; }
  std::size_t size() const { return static_cast<std::size_t>(std::distance(first_M, second_M)); }

private:
  iterator first_M;
  iterator second_M;
};

} // namespace LVCore
