// Writing the whole "Ideas for Next Steps" guide, as the guide bar does after every change: an
// investigation with 200 word sums in its family, an active word sum that refines, and a window
// that shows the five pages with sections, so that every section is written and every question
// (the analyses of the active word sum included) is asked.

#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PatternStore.h"
#include "src/Session/SessionState.h"
#include "src/UserLogic/MainGuideAuthor.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutControl.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace {

using namespace LVCore;
using namespace LVUserLogic::LVLayout;

constexpr std::size_t family_size = 200;

std::shared_ptr<LexicalPiece> piece(const std::string& spelling_A, ElementKind kind_A) {
  return make_lexical_piece(make_piece_of_kind(spelling_A, kind_A));
}

std::string spelling(std::size_t number_A) {
  std::string text;
  do {
    text += static_cast<char>('a' + number_A % 26);
    number_A /= 26;
  } while (number_A > 0);
  return text + "ar";
}

// A view that shows every page and keeps no arrangement of its own.
class AllPagesView : public LVUserLogic::MainLayoutControlDefault {
public:
  using MainLayoutControlDefault::MainLayoutControlDefault;
  std::string perspective() const override { return "all"; }
  bool page_shown(MainPageNumber) const override { return true; }
  void refresh() override {}
  void show_default_pages(MainLayoutNumber, bool) override {}
  void apply_perspective(MainLayoutNumber, const std::string&, bool) override {}
  void show_page(MainPageNumber, bool) override {}
};

std::shared_ptr<LVSession::SessionState> investigation() {
  auto state = std::make_shared<LVSession::SessionState>(LVSession::make_new_session_state());
  const auto pivot = piece("act", base_kind);
  state->set_pivot_element(pivot);
  state->set_anchor_word(piece("reactivation", base_kind));
  for (std::size_t number = 0; number < family_size; ++number) {
    std::list<WordSumTerm> terms{WordSumTerm(piece(spelling(number), prefix_kind)),
                                 WordSumTerm(pivot),
                                 WordSumTerm(piece(spelling(number + 7), suffix_kind))};
    state->word_family()->insert_sorted(
        WordSum(terms, piece(spelling(number) + "act" + spelling(number + 7), base_kind)));
  }
  *state->current_word_sum() =
      WordSum({WordSumTerm(piece("re", prefix_kind)), WordSumTerm(pivot),
               WordSumTerm(piece("ion", suffix_kind))},
              piece("reaction", base_kind));
  return state;
}

void BM_WriteMainGuide(benchmark::State& state_A) {
  auto layout = std::make_shared<LVUserLogic::MainLayout>(LVUserLogic::make_main_layout_context());
  auto view = std::make_shared<AllPagesView>(layout);
  layout->attach_control(view);
  layout->view_layout(word_matrix);
  const auto store = std::make_shared<LanguageStore>(make_pattern_store("en-BR"),
                                                     std::make_shared<LexicalStore>());
  const auto enquirer = LVUserLogic::make_main_state_enquirer(investigation(), store, layout,
                                                              std::make_shared<bool>(false));
  std::size_t bytes = 0;
  for (auto _ : state_A) {
    // As the guide bar does it: a new author for each writing.
    const LVUserLogic::MainGuideAuthor author(enquirer);
    bytes = author.write_main_guide().size();
    benchmark::DoNotOptimize(bytes);
  }
  state_A.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteMainGuide)->Unit(benchmark::kMillisecond);

} // namespace
