#pragma once
// Command ids from menus, toolbars and modeless dialogs, routed to the
// active view's handlers first and then to the main frame's. A send runs
// the handler before it returns, so a caller can read its results.
#include <functional>
#include <string>
#include <unordered_map>

class QAction;
class QObject;

namespace platform {

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

using CommandHandler = std::function<void()>;
using UpdateHandler = std::function<void(CommandState&)>;

// The handlers of one command target (the frame, or one view).
class CommandTable {
public:
    void add(int id, CommandHandler handler);
    void addUpdate(int id, UpdateHandler handler);
    bool handles(int id) const { return m_commands.count(id) != 0; }

private:
    friend class CommandRouter;
    std::unordered_map<int, CommandHandler> m_commands;
    std::unordered_map<int, UpdateHandler> m_updates;
};

class CommandRouter {
public:
    // The frame's own handlers.
    CommandTable& frame() { return m_frame; }
    // The active view's handlers, or none (nullptr). The table must stay
    // alive while it is set.
    void setViewTable(CommandTable* view) { m_view = view; }
    CommandTable* viewTable() const { return m_view; }

    // Runs the handler of id: the view's, else the frame's. Returns
    // whether one ran; without a view a view-only id does nothing.
    bool send(int id);

    // The check and enable state of id for its menu entry or button: the
    // update handler of the view, else of the frame; without one a command
    // is enabled when some handler would run it.
    CommandState state(int id);

private:
    CommandTable m_frame;
    CommandTable* m_view = nullptr;
};

// A menu or toolbar action that sends id through router when triggered;
// the id is kept as the action's data. router must outlive the action.
QAction* makeCommandAction(CommandRouter& router, int id, const std::string& text,
                           QObject* parent);
// Sets the enabled and checked marks of an action made above.
void updateCommandAction(CommandRouter& router, QAction* action);

} // namespace platform
