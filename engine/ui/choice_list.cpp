/*
 * Steps an index through a list of strings. Clicks and left/right both go through SetIndex, which
 * updates the label before the change calls run.
 */
#include "engine/ui/choice_list.h"

#include <algorithm>

namespace engine::ui {

const std::string& ChoiceList::current() const {
    static const std::string kNone;
    return index_ >= 0 && index_ < static_cast<int>(options.size()) ? options[index_] : kNone;
}

void ChoiceList::SetIndex(int index) {
    const int count = static_cast<int>(options.size());
    if (count == 0) return;
    // The % operator keeps the dividend's sign, so count is added back: with 4 options, index -1
    // gives -1, then 3.
    const int i = wrap ? ((index % count) + count) % count : std::clamp(index, 0, count - 1);
    if (i == index_) return;
    index_ = i;
    ShowChoice();
    onValueChanged.Invoke(*this, "onValueChanged");
}

bool ChoiceList::OnNavigate(NavDirection direction) {
    if (direction != NavDirection::Left && direction != NavDirection::Right) return false;
    if (interactable) SetIndex(index_ + (direction == NavDirection::Right ? 1 : -1));
    return true;
}

void ChoiceList::ShowChoice() {
    if (Text* text = label.Get()) text->text = current();
}

}  // namespace engine::ui
