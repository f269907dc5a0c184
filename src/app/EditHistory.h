#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace wirl {

// Undo and redo of a level's build-mode edits, as the level's own text: the
// text as it stands now and, for each step back or forward, only the part
// of the text that step changes (a level of thousands of segments keeps
// hundreds of steps in little memory). One mechanism for every edit:
// whatever an edit changes, the level's text shows.
class EditHistory {
public:
    // At least this many steps back are kept per level.
    static constexpr std::size_t kSteps = 250;

    // A level opened (or its text changed outside build mode): no steps.
    // `saved`: the text is the one on disk.
    void reset(std::string present, bool saved = true);
    // The level's text after an edit. False (and nothing recorded) when the
    // text is the same; otherwise one step, and the steps forward are gone.
    bool record(std::string now);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // One step back or forward: the text to show now, if there is a step.
    std::optional<std::string> undo();
    std::optional<std::string> redo();
    const std::string& present() const { return present_; }
    // The text now is the one on disk; an undo or redo away from it makes
    // the level unsaved again, one back to it saved.
    void markSaved() { savedAt_ = static_cast<long long>(undo_.size()); }
    bool atSaved() const { return savedAt_ == static_cast<long long>(undo_.size()); }
    std::size_t undoSteps() const { return undo_.size(); }
    // Bytes the steps keep, the present text aside.
    std::size_t stepBytes() const;

private:
    // What turns one text into another: its first `prefix` and last
    // `suffix` bytes stay, `middle` goes between them.
    struct Step {
        std::size_t prefix = 0, suffix = 0;
        std::string middle;
    };
    // Applies the step to the present text and gives the step that undoes it.
    Step apply(const Step& step);

    std::string present_;
    std::deque<Step> undo_, redo_;
    // How many undo steps the text on disk lies at; -1: none.
    long long savedAt_ = 0;
};

} // namespace wirl
