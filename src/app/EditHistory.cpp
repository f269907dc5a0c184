#include "EditHistory.h"

#include <algorithm>
#include <utility>

namespace wirl {

void EditHistory::reset(std::string present, bool saved) {
    present_ = std::move(present);
    undo_.clear();
    redo_.clear();
    savedAt_ = saved ? 0 : -1;
}

bool EditHistory::record(std::string now) {
    if (now == present_) return false;
    // The part that differs: everything between the common beginning and
    // the common end.
    const std::size_t shorter = std::min(now.size(), present_.size());
    std::size_t prefix = 0;
    while (prefix < shorter && now[prefix] == present_[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           now[now.size() - 1 - suffix] == present_[present_.size() - 1 - suffix])
        ++suffix;
    undo_.push_back({prefix, suffix, present_.substr(prefix, present_.size() - prefix - suffix)});
    present_ = std::move(now);
    redo_.clear();
    // The text on disk was a step forward that is gone now.
    if (savedAt_ >= static_cast<long long>(undo_.size())) savedAt_ = -1;
    if (undo_.size() > kSteps) {
        undo_.pop_front();
        savedAt_ = savedAt_ > 0 ? savedAt_ - 1 : -1;
    }
    return true;
}

EditHistory::Step EditHistory::apply(const Step& step) {
    const std::size_t length = present_.size() - step.prefix - step.suffix;
    Step back{step.prefix, step.suffix, present_.substr(step.prefix, length)};
    present_.replace(step.prefix, length, step.middle);
    // The step back keeps the same ends: the middle put in is what it
    // replaces.
    return back;
}

std::optional<std::string> EditHistory::undo() {
    if (undo_.empty()) return std::nullopt;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(apply(step));
    return present_;
}

std::optional<std::string> EditHistory::redo() {
    if (redo_.empty()) return std::nullopt;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(apply(step));
    return present_;
}

std::size_t EditHistory::stepBytes() const {
    std::size_t n = 0;
    for (const Step& s : undo_) n += s.middle.size() + sizeof(Step);
    for (const Step& s : redo_) n += s.middle.size() + sizeof(Step);
    return n;
}

} // namespace wirl
