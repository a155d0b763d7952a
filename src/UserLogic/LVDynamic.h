#pragma once

// The tags under which the user logic hands its shared objects through a kiv::dynamic_context.

struct ProgramFolders;

namespace LVCore {
class Analyser;
class LexicalPiece;
class WordSum;
} // namespace LVCore

namespace LVUserLogic {
class ProbeDialog;
class UserConfiguration;
class BlockSignals;

namespace LVDynamic {

struct analyser_tag {
  using value_type = LVCore::Analyser;
};
struct anchor_word_tag {
  using value_type = LVCore::LexicalPiece;
};
struct pivot_element_tag {
  using value_type = LVCore::LexicalPiece;
};
struct current_word_sum_tag {
  using value_type = LVCore::WordSum;
};
struct probe_dialog_tag {
  using value_type = LVUserLogic::ProbeDialog;
};
struct user_configuration_tag {
  using value_type = LVUserLogic::UserConfiguration;
};
struct block_signals_tag {
  using value_type = LVUserLogic::BlockSignals;
};
struct program_folders_tag {
  using value_type = const ProgramFolders;
};

} // namespace LVDynamic
} // namespace LVUserLogic
