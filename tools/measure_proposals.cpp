// Measures what Quillo proposes for the words of a hand-written word set, so that a change to the
// British English data can be judged by its effect on learners rather than by a few examples:
//
//   measure_proposals <data folder> <word set>
//   measure_proposals <data folder> --affixes
//
// The second form lists, for every known affix, the pool words whose first proposal uses it.
//
// A line of the word set is a word and its expected analysis, the terms of its word sum in the
// quick notation ("hope:B + ing:S") or "whole" for a word of one element; "#" starts a comment.
//
// The proposal a learner sees first is the analysis that the Analyse page lists first: the joined
// and then the direct analyses, rated, sorted by level (highest first) and then by their text. It
// counts only when rated "possible" or better. For a word of several elements it is right when it
// is the expected analysis or a correct first step (first_step_forms); a word of one element
// should get no such proposal at all.

#include "src/Core/Analyser.h"
#include "src/Core/LanguageStore.h"
#include "src/Core/LexicalStore.h"
#include "src/Core/PieceCharacter.h"
#include "src/Core/RateWordSum.h"
#include "src/Core/RefineWordSum.h"
#include "src/Core/WordSum.h"
#include "src/Exception/BaseException.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace LVCore;
namespace fs = std::filesystem;

constexpr int possible_level = 3;

struct SetWord {
  std::string word;
  std::string analysis; // the expected terms, or "whole"
  int line;
};

std::vector<SetWord> read_word_set(const fs::path& path_A) {
  std::ifstream file(path_A);
  if (!file)
    throw LVException::RuntimeError("couldn't open the word set \"" + path_A.string() + "\"");
  std::vector<SetWord> words;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream fields(line);
    std::string word;
    if (!(fields >> word))
      continue;
    std::string analysis;
    std::getline(fields >> std::ws, analysis);
    while (!analysis.empty() && std::isspace(static_cast<unsigned char>(analysis.back())))
      analysis.pop_back();
    if (analysis.empty())
      throw LVException::RuntimeError("line " + std::to_string(number) + ": \"" + word +
                                      "\" has no analysis");
    words.push_back({word, analysis, number});
  }
  return words;
}

// Written as the set writes analyses, without the markers and letter changes that the proposals
// carry.
std::string terms_text(const std::list<WordSumTerm>& terms_A) {
  std::string text;
  for (const WordSumTerm& term : terms_A) {
    if (!text.empty())
      text += " + ";
    text += term.lemma_form() + ":" + element_kind_code(term.kind());
  }
  return text;
}

// A correct first step splits the expected analysis once, into a left and a right run of its
// elements, and leaves each run of several elements unsplit: written as the one base it builds.
// A run that holds no base cannot be such a word, so it may only be a single prefix on the left,
// or a single suffix, or a connecting vowel with its suffix, on the right; these stay as they
// are. The flat analysis does not say whether un + kind + ness is unkind + ness or un + kindness,
// so both splits count. An analysis of two elements has no first step but itself.
std::vector<std::string> first_step_forms(const std::list<WordSumTerm>& refined_A) {
  const std::vector<WordSumTerm> terms(refined_A.begin(), refined_A.end());
  std::vector<std::string> forms;
  if (terms.size() < 3)
    return forms;
  const auto holds_base = [&](std::size_t from_A, std::size_t to_A) {
    return std::any_of(terms.begin() + from_A, terms.begin() + to_A,
                       [](const WordSumTerm& term) { return term.kind() == base_kind; });
  };
  for (std::size_t cut = 1; cut < terms.size(); ++cut) {
    // A connecting vowel belongs to the element behind it.
    if (terms[cut - 1].kind() == connector_kind)
      continue;
    std::string left;
    if (holds_base(0, cut)) {
      if (cut > 1) {
        for (std::size_t at = 0; at + 1 < cut; ++at)
          left += terms[at].spelling();
        left += terms[cut - 1].lemma_form() + ":B";
      } else {
        left = terms_text({terms[0]});
      }
    } else if (cut == 1 && terms[0].kind() == prefix_kind) {
      left = terms_text({terms[0]});
    } else {
      continue;
    }
    std::string right;
    const std::size_t rest = terms.size() - cut;
    if (holds_base(cut, terms.size())) {
      if (rest > 1) {
        for (std::size_t at = cut; at < terms.size(); ++at)
          right += terms[at].spelling();
        right += ":B";
      } else {
        right = terms_text({terms[cut]});
      }
    } else if ((rest == 1 && terms[cut].kind() == suffix_kind) ||
               (rest == 2 && terms[cut].kind() == connector_kind &&
                terms[cut + 1].kind() == suffix_kind)) {
      right = terms_text(
          std::list<WordSumTerm>(terms.begin() + static_cast<std::ptrdiff_t>(cut), terms.end()));
    } else {
      continue;
    }
    forms.push_back(left + " + " + right);
  }
  return forms;
}

struct RatedProposal {
  WordSum word_sum;
  int level;
  std::string text;
};

// The proposal listed first, when it is rated possible or better.
std::optional<RatedProposal> best_proposal(Analyser& analyser_A, const std::string& word_A) {
  const std::shared_ptr<const LanguageStore> store = analyser_A.language_store();
  std::vector<RatedProposal> rated;
  for (const WordSumRange& range :
       {analyser_A.joined_analyses(word_A), analyser_A.direct_analyses(word_A)}) {
    for (const WordSum& word_sum : range)
      rated.push_back({word_sum, rate_word_sum(word_sum, store, nullptr), word_sum.text()});
  }
  std::stable_sort(rated.begin(), rated.end(), [](const RatedProposal& a, const RatedProposal& b) {
    return a.level != b.level ? a.level > b.level : a.text < b.text;
  });
  if (rated.empty() || rated.front().level < possible_level)
    return std::nullopt;
  return rated.front();
}

std::string share(std::size_t part_A, std::size_t whole_A) {
  std::ostringstream text;
  text << part_A << " of " << whole_A << " (" << std::fixed << std::setprecision(1)
       << (whole_A == 0 ? 0.0 : 100.0 * static_cast<double>(part_A) / static_cast<double>(whole_A))
       << "%)";
  return text.str();
}

void measure_word_set(Analyser& analyser_A, const std::string& set_name_A,
                      const std::vector<SetWord>& words_A) {
  const auto patterns = analyser_A.language_store()->pattern_store();
  std::size_t multi = 0, right = 0, first_steps = 0, wrong = 0, none = 0;
  std::size_t single = 0, split = 0;
  std::vector<std::string> failures;
  for (const SetWord& entry : words_A) {
    const std::optional<RatedProposal> best = best_proposal(analyser_A, entry.word);
    const std::string shown =
        best ? terms_text(best->word_sum.expression()) + " (" + likelihood_name(best->level) + ")"
             : "none rated possible";
    if (entry.analysis == "whole") {
      ++single;
      if (best) {
        ++split;
        failures.push_back(entry.word + ": whole; first proposal " + shown);
      }
      continue;
    }
    ++multi;
    const WordSum expected = quick_word_sum(entry.analysis + " -> " + entry.word + ":B");
    const auto refined = refine_word_sum(expected, patterns, nullptr);
    if (!refined)
      throw LVException::RuntimeError("line " + std::to_string(entry.line) + ": \"" +
                                      entry.analysis + "\" does not spell \"" + entry.word + "\"");
    if (!best) {
      ++none;
    } else if (best->word_sum == expected) {
      ++right;
      continue;
    } else {
      const std::vector<std::string> steps = first_step_forms(*refined);
      if (std::find(steps.begin(), steps.end(), terms_text(best->word_sum.expression())) !=
          steps.end()) {
        ++right;
        ++first_steps;
        continue;
      }
      ++wrong;
    }
    failures.push_back(entry.word + ": expected " + entry.analysis + "; first proposal " + shown);
  }

  std::cout << "Word set: " << set_name_A << "\n"
            << "Words of several elements whose first proposal is right: " << share(right, multi)
            << "\n  of which correct first steps: " << first_steps
            << "\n  wrong first proposal: " << share(wrong, multi)
            << "\n  no proposal rated possible: " << share(none, multi) << "\n"
            << "Words of one element given a proposal rated possible or better: "
            << share(split, single) << "\n\nFailing words:\n";
  for (const std::string& failure : failures)
    std::cout << "  " << failure << '\n';
}

// For weighing an affix against the whole pool rather than a few examples: every known prefix
// that begins, and every known suffix that ends, the first proposal of a pool word of four letters
// or more, with those words. Shorter words are left out, as they are mostly whole.
void list_affix_uses(Analyser& analyser_A) {
  std::map<std::string, std::vector<std::string>> uses;
  for (const Piece& word : *analyser_A.language_store()->lexical_store()->word_pool()) {
    const std::string& spelling = word.lemma_form();
    if (spelling.size() < 4)
      continue;
    const std::optional<RatedProposal> best = best_proposal(analyser_A, spelling);
    if (!best)
      continue;
    const std::list<WordSumTerm>& terms = best->word_sum.expression();
    if (terms.front().kind() == prefix_kind)
      uses[terms_text({terms.front()})].push_back(spelling);
    if (terms.back().kind() == suffix_kind)
      uses[terms_text({terms.back()})].push_back(spelling);
  }
  for (const auto& [affix, words] : uses) {
    std::cout << affix << ' ' << words.size() << ':';
    for (const std::string& word : words)
      std::cout << ' ' << word;
    std::cout << '\n';
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: measure_proposals <data folder> <word set>\n"
                 "       measure_proposals <data folder> --affixes\n";
    return 2;
  }
  try {
    const std::string second = argv[2];
    const bool affixes = second == "--affixes";
    std::vector<SetWord> words;
    if (!affixes)
      words = read_word_set(second);
    const std::shared_ptr<Analyser> analyser = make_analyser("en-BR", argv[1]);
    if (affixes)
      list_affix_uses(*analyser);
    else
      measure_word_set(*analyser, second, words);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "measure_proposals: " << error.what() << '\n';
    return 1;
  }
}
