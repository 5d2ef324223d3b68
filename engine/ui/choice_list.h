#pragma once
// ChoiceList: one of several named options, shown in its label. A click (or submit) goes to the
// next option, wrapping; left and right step back and forth while it has the focus.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/call_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ChoiceList : public Selectable {
  public:
    std::vector<std::string> options;
    bool wrap = true;         // past the last option comes the first (and back)
    Handle<Text> label;       // shows the chosen option
    CallList onValueChanged;  // after every change of index()

    int index() const { return index_; }
    // The chosen option's text; empty with no options.
    const std::string& current() const;
    // Keeps the index inside the options (wrapping or stopping at the ends); calls run on a change.
    void SetIndex(int index);

    void OnClick() override { SetIndex(index_ + 1); }
    bool OnNavigate(NavDirection direction) override;
    void Start() override { ShowChoice(); }

  private:
    void ShowChoice();
    int index_ = 0;
};

}  // namespace engine::ui
