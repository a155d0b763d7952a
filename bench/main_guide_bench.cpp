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

#include "made_up_family.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace lvtest_file::main_guide_bench {

namespace {

using namespace LVCore;
using namespace LVUserLogic::LVLayout;
using lvbench::piece;

constexpr std::size_t family_size = 200;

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
  lvbench::add_made_up_sums(*state->word_family(), pivot, family_size);
  *state->current_word_sum() = WordSum({WordSumTerm(piece("re", prefix_kind)), WordSumTerm(pivot),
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

} // namespace lvtest_file::main_guide_bench
