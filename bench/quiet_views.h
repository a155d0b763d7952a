/*
 * Overrides the display hooks of the user logic's controls with bodies that do almost nothing, so
 * that the inherited update code runs without reaching a toolkit. Where a hook is handed data,
 * some overrides pass its address to benchmark::DoNotOptimize, while others count it in a public
 * field that a benchmark can report. QuietWindowViews makes one such view for the window and for
 * each part it lists, through attach_view, and holds them all. A benchmark builds it before
 * calling the window's update_views(), so that the refresh finds the views attached.
 */
#pragma once

// Views of the main window's parts that draw nothing, attached as the toolkit attaches its own,
// so that a benchmark measures the user logic's share of showing the investigation.

#include "src/UserLogic/BlockControl.h"
#include "src/UserLogic/BlockGallery.h"
#include "src/UserLogic/BlockGalleryControl.h"
#include "src/UserLogic/BlockMatrix.h"
#include "src/UserLogic/BlockMatrixControl.h"
#include "src/UserLogic/BlockSum.h"
#include "src/UserLogic/BlockSumControl.h"
#include "src/UserLogic/FindingsLog.h"
#include "src/UserLogic/FindingsLogControl.h"
#include "src/UserLogic/MainLayout.h"
#include "src/UserLogic/MainLayoutControl.h"
#include "src/UserLogic/MainWindow.h"
#include "src/UserLogic/MainWindowRenderer.h"
#include "src/UserLogic/WordFamilyList.h"
#include "src/UserLogic/WordFamilyListControl.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lvbench {

class QuietCell : public LVUserLogic::BlockControl {
public:
  using BlockControl::BlockControl;

private:
  // The hooks are private here yet still run, because the base class calls them through virtual
  // dispatch.
  void end_editing() override {}
  void after_update() override {}
  void refresh() override {}
  void set_detail(const std::string&) override {}
  void set_colour_style(int) override {}
  void set_status_text(const std::string&) override {}
  void set_label(const std::string&) override {}
  void set_text_style(int) override {}
  void set_wide(bool) override {}
};

class QuietWordSum : public LVUserLogic::BlockSumControl {
public:
  using BlockSumControl::BlockSumControl;

private:
  void add_plus() override {}
  void add_target_block(const std::shared_ptr<LVUserLogic::Block>&) override {}
  void add_arrow() override {}
  void add_block(const std::shared_ptr<LVUserLogic::Block>& cell_A) override {
    // Only the pointer is kept from being optimised away; the block it points to is not read.
    benchmark::DoNotOptimize(cell_A.get());
  }
  void relayout() override {}
  void clear() override {}
  void update_finished() override {}
};

class QuietFamily : public LVUserLogic::WordFamilyListControl {
public:
  using WordFamilyListControl::WordFamilyListControl;

private:
  void update_finished() override {}
  void set_lines(const std::vector<std::string>& lines_A) override {
    benchmark::DoNotOptimize(lines_A.data());
  }
};

class QuietMatrix : public LVUserLogic::BlockMatrixControl {
public:
  using BlockMatrixControl::BlockMatrixControl;
  // Cells in the last matrix shown, 0 before the first. Clearing the view leaves the figure as it
  // was.
  std::size_t cells = 0;

private:
  void show_matrix(const Cells& cells_A) override {
    // Each call brings the whole matrix, so the count starts again; without this, a benchmark's
    // figure would grow with its iterations.
    cells = 0;
    // The lambda's parameter is generic because only the number of visits matters, not the type of
    // cell.
    LVCommon::for_each_matrix_cell(cells_A, [this](const auto&) { ++cells; });
  }
  void relayout() override {}
  void clear() override {}
};

class QuietFindings : public LVUserLogic::FindingsLogControl {
public:
  using FindingsLogControl::FindingsLogControl;
  // Size of the last findings document written, not a sum over refreshes.
  std::size_t bytes = 0;

private:
  void set_remember_enabled(bool) override {}
  void update_finished() override {}
  // Written at once, as a page on show writes it, so that the figures keep counting the document.
  void set_html(const std::function<std::string()>& render_A) override {
    // The document arrives as a function that renders it. If it were not called here, the
    // rendering would drop out of the measured time and bytes would stay 0.
    bytes = render_A().size();
  }
  void set_show_check(std::size_t, bool) override {}
};

class QuietGallery : public LVUserLogic::BlockGalleryControl {
public:
  using BlockGalleryControl::BlockGalleryControl;
  // Blocks added since the last clear(). Unlike the matrix, the gallery arrives block by block, so
  // the reset has to sit in clear(): 30 blocks, a clear and 30 more give 30, not 60.
  std::size_t cells = 0;

private:
  void add_block(const std::shared_ptr<LVUserLogic::Block>&) override { ++cells; }
  void relayout() override {}
  void clear() override { cells = 0; }
  void update_finished() override {}
};

class QuietWindow : public LVUserLogic::Detail::MainWindowRenderer {
public:
  using MainWindowRenderer::MainWindowRenderer;

private:
  // Nothing is scheduled, so a benchmark has to call update_views() itself after a change.
  void request_refresh() override {}
  void complete_update() override {}
  void set_session_file_name(const std::string&) override {}
  void set_session_modified(bool) override {}
  void set_redo_text(const std::string&) override {}
  void set_undo_text(const std::string&) override {}
  void set_title(const std::string& title_A) override { benchmark::DoNotOptimize(title_A.data()); }
  void update_word_sum_buttons() override {}
  void set_word_table(const std::string& html_A) override {
    benchmark::DoNotOptimize(html_A.data());
  }
};

// A layout view that shows every page and keeps no arrangement of its own.
class QuietLayout : public LVUserLogic::MainLayoutControlDefault {
public:
  using MainLayoutControlDefault::MainLayoutControlDefault;
  std::string perspective() const override { return "all"; }
  // Stays true even after show_page() is asked to hide a page, since that request is ignored; no
  // page's work can be skipped for being hidden.
  bool page_shown(LVUserLogic::LVLayout::MainPageNumber) const override { return true; }
  void refresh() override {}
  void show_default_pages(LVUserLogic::LVLayout::MainLayoutNumber, bool) override {}
  void apply_perspective(LVUserLogic::LVLayout::MainLayoutNumber, const std::string&,
                         bool) override {}
  void show_page(LVUserLogic::LVLayout::MainPageNumber, bool) override {}
};

template <class Control, class Model>
std::shared_ptr<Control> attach_view(const std::shared_ptr<Model>& model_A) {
  // Control is named by the caller and Model deduced from the argument. The view is made from the
  // same model it is then attached to, and the returned pointer lets the caller keep it alive.
  auto control = std::make_shared<Control>(model_A);
  model_A->attach_control(control);
  return control;
}

// Every view of the main window, attached to its model and kept for as long as this lives.
struct QuietWindowViews {
  // Members are initialised in the order they are declared below, whatever the order written here,
  // so the parts' views are attached before the window's and the layout's comes last. Keep both
  // lists in step when adding a view. Nothing here detaches a view on destruction.
  explicit QuietWindowViews(const std::shared_ptr<LVUserLogic::MainWindow>& window_A)
      : specimen(attach_view<QuietCell>(window_A->specimen_block())),
        word_sum(attach_view<QuietWordSum>(window_A->block_sum())),
        family(attach_view<QuietFamily>(window_A->word_family_list())),
        matrix(attach_view<QuietMatrix>(window_A->block_matrix())),
        findings(attach_view<QuietFindings>(window_A->findings_log())),
        gallery(attach_view<QuietGallery>(window_A->block_gallery())),
        window(attach_view<QuietWindow>(window_A)),
        layout(attach_view<QuietLayout>(window_A->main_layout())) {}

  std::shared_ptr<QuietCell> specimen;
  std::shared_ptr<QuietWordSum> word_sum;
  std::shared_ptr<QuietFamily> family;
  std::shared_ptr<QuietMatrix> matrix;
  std::shared_ptr<QuietFindings> findings;
  std::shared_ptr<QuietGallery> gallery;
  std::shared_ptr<QuietWindow> window;
  std::shared_ptr<QuietLayout> layout;
};

} // namespace lvbench
