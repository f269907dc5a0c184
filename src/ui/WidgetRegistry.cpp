/*
 * Routes pointer, wheel and key input over the host's flat widget list, and removes whole screens
 * from it. Both hit tests share deepestAt, which scans the whole list for the deepest widget under
 * the point; the routers then call that widget's onMouse or onWheel. Typed characters and
 * backspace go to focused text fields. Removing a group first cuts the survivors' links to the
 * leaving widgets, then destroys them.
 */
#include "WidgetRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wirl {

namespace {

template <class Pred> Widget* deepestAt(const WidgetList& list, int x, int y, Pred usable) {
    Widget* top = nullptr;
    for (const auto& w : list)
        if (usable(*w) && w->contains(x, y) && (!top || w->depth > top->depth)) top = w.get();
    return top;
}

} // namespace

Widget* widgetAt(const WidgetList& list, int x, int y) {
    return deepestAt(list, x, y, [](const Widget&) { return true; });
}

Widget* wheelTargetAt(const WidgetList& list, int x, int y) {
    return deepestAt(list, x, y, [](const Widget& w) { return w.wheelEnabled; });
}

bool routePointer(WidgetList& list, int x, int y, std::int32_t action) {
    // Focus is cleared on every press and release before the hit test, so clicking anywhere but a
    // text field leaves no field focused.
    for (auto& w : list) w->focused = false;
    Widget* top = widgetAt(list, x, y);
    if (!top) return false;
    top->onMouse(action);
    return true;
}

bool routeWheel(WidgetList& list, int x, int y, std::int32_t delta) {
    Widget* top = wheelTargetAt(list, x, y);
    if (!top) return false;
    top->onWheel(delta);
    return true;
}

void routeText(WidgetList& list, char32_t c) {
    // By index: a handler may register widgets, which moves the list.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->focused && list[i]->kind == Widget::TextField) list[i]->typeCharacter(c);
}

Widget* focusedTextField(const WidgetList& list) {
    for (const auto& w : list)
        if (w->focused && w->kind == Widget::TextField) return w.get();
    return nullptr;
}

bool routeBackspace(WidgetList& list) {
    Widget* field = focusedTextField(list);
    if (field) field->eraseCharacter();
    return field != nullptr;
}

bool anyPopup(const WidgetList& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& w) { return w->kind == Widget::Popup; });
}

std::int32_t maxDepth(const WidgetList& list) {
    std::int32_t d = 0;
    for (const auto& w : list) d = std::max(d, w->depth);
    return d;
}

void removeWidgetGroup(WidgetList& list, const std::string& group) {
    // Unlink the survivors from the leaving widgets first, so no pointer to a
    // destroyed widget stays behind.
    for (auto& w : list) {
        if (w->group == group) continue;
        if (w->parent && w->parent->group == group) {
            w->parent = nullptr;
            w->hasParent = false;
        }
        // Null child entries are skipped by the check rather than dereferenced; only children of
        // the leaving group are dropped.
        std::erase_if(w->children, [&](Widget* c) { return c && c->group == group; });
    }
    // Erasing the owning pointers destroys the widgets, after no survivor still points at them.
    std::erase_if(list, [&](const std::unique_ptr<Widget>& w) { return w->group == group; });
}

void closeScreens(UiHost& host, bool deferred) {
    WidgetList& list = host.widgetList();
    std::vector<std::string> groups;
    // Collects each group once, in order of first appearance, skipping the static group.
    for (auto& w : list)
        if (w->group != "staticwidgets" && std::find(groups.begin(), groups.end(), w->group) == groups.end())
            groups.push_back(w->group);
    for (const std::string& g : groups) {
        // Deferred removal is for calls made from inside a widget's handler, where destroying
        // widgets at once would break the ongoing walk of the list.
        if (deferred)
            host.queueWidgetGroupRemoval(g);
        else
            removeWidgetGroup(list, g);
    }
}

} // namespace wirl
