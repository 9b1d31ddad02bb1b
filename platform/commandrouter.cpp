/*
 * Looks command ids up in the active view's table and then the frame's, both to run a command and
 * to work out how its menu entry looks. An action carries its id as data: triggering it calls
 * send(), and updateCommandAction() reads the id back to ask state().
 */
#include "platform/commandrouter.h"

#include <QAction>
#include <QString>

#include <utility>

namespace platform {

void CommandTable::add(int id, CommandHandler handler)
{
    m_commands[id] = std::move(handler);
}

void CommandTable::addUpdate(int id, UpdateHandler handler)
{
    m_updates[id] = std::move(handler);
}

bool CommandRouter::send(int id)
{
    for (CommandTable* table : {m_view, &m_frame}) {
        if (!table)
            continue;
        const auto it = table->m_commands.find(id);
        // An empty handler counts as absent, so the search goes on to the frame.
        if (it == table->m_commands.end() || !it->second)
            continue;
        // A copy: the handler may close the view or replace its own entry.
        const CommandHandler handler = it->second;
        handler();
        return true;
    }
    return false;
}

CommandState CommandRouter::state(int id)
{
    CommandState s;
    for (CommandTable* table : {m_view, &m_frame}) {
        if (!table)
            continue;
        const auto it = table->m_updates.find(id);
        // The first update handler found decides alone. It gets a state that is enabled and
        // unchecked, so it need set only what differs.
        if (it != table->m_updates.end() && it->second) {
            const UpdateHandler update = it->second;
            update(s);
            return s;
        }
    }
    s.enabled = (m_view && m_view->handles(id)) || m_frame.handles(id);
    return s;
}

QAction* makeCommandAction(CommandRouter& router, int id, const std::string& text,
                           QObject* parent)
{
    auto* action = new QAction(QString::fromStdString(text), parent);
    action->setData(id);
    QObject::connect(action, &QAction::triggered, action, [&router, id] { router.send(id); });
    return action;
}

void updateCommandAction(CommandRouter& router, QAction* action)
{
    if (!action)
        return;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    if (!ok)
        return;
    const CommandState s = router.state(id);
    action->setEnabled(s.enabled);
    // A check mark needs a checkable action. Once made checkable it stays so, which lets a later
    // update clear the mark.
    if (s.checked)
        action->setCheckable(true);
    if (action->isCheckable())
        action->setChecked(s.checked);
}

} // namespace platform
