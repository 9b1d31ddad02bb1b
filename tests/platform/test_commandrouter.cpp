// Command routing: the view's handlers first, then the frame's, run
// before send returns; update state for menus.
#include <gtest/gtest.h>

#include <QAction>

#include <memory>

#include "core/CommandIds.h"
#include "platform/commandrouter.h"

using namespace platform;

// A call to send adds at most one entry to ran, so the final comparison proves which table
// answered each id and also that no second handler ran for it.
TEST(CommandRouter, ViewFirstThenFrame)
{
    CommandRouter router;
    std::vector<std::string> ran;
    router.frame().add(1, [&] { ran.push_back("frame 1"); });
    router.frame().add(2, [&] { ran.push_back("frame 2"); });
    CommandTable view;
    view.add(1, [&] { ran.push_back("view 1"); });
    view.add(3, [&] { ran.push_back("view 3"); });

    EXPECT_TRUE(router.send(1));   // no view: the frame
    EXPECT_FALSE(router.send(3));  // view-only id without a view: nothing
    // From here id 1 has a handler in both tables. The view's hides the frame's, while id 2 still
    // falls through to the frame.
    router.setViewTable(&view);
    EXPECT_TRUE(router.send(1));
    EXPECT_TRUE(router.send(2));
    EXPECT_TRUE(router.send(3));
    EXPECT_FALSE(router.send(99));
    EXPECT_EQ(ran, (std::vector<std::string>{"frame 1", "view 1", "frame 2", "view 3"}));
}

TEST(CommandRouter, SendIsSynchronousAndSurvivesAClosingView)
{
    CommandRouter router;
    auto view = std::make_unique<CommandTable>();
    int result = 0;
    view->add(cmd::MoveSelection, [&] {
        result = 42;
        // The handler closes its own view.
        router.setViewTable(nullptr);
        // This destroys the table, and the stored handler with it, while that handler is still
        // running. The router must run something that outlives the table and must not touch the
        // table once the call returns.
        view.reset();
    });
    router.setViewTable(view.get());
    EXPECT_TRUE(router.send(cmd::MoveSelection));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(router.viewTable(), nullptr);
    EXPECT_FALSE(router.send(cmd::MoveSelection));
}

TEST(CommandRouter, UpdateState)
{
    CommandRouter router;
    bool gridOn = true;
    router.frame().add(10, [&] { gridOn = !gridOn; });
    router.frame().addUpdate(10, [&](CommandState& s) { s.checked = gridOn; });
    // Id 11 gets an update handler but no command handler, so its state comes from the update
    // handler alone.
    router.frame().addUpdate(11, [](CommandState& s) { s.enabled = false; });
    CommandTable view;
    view.add(12, [] {});
    view.addUpdate(10, [](CommandState& s) { s.enabled = false; });

    EXPECT_TRUE(router.state(10).checked);
    EXPECT_FALSE(router.state(11).enabled);
    EXPECT_FALSE(router.state(12).enabled);  // no handler without the view
    EXPECT_FALSE(router.state(13).enabled);
    router.setViewTable(&view);
    // Id 12 has no update handler; having a command handler in the view is enough to enable it.
    EXPECT_TRUE(router.state(12).enabled);
    EXPECT_FALSE(router.state(10).enabled);  // the view's update handler decides
    // gridOn is still true, so a run of the frame's update handler as well would have left checked
    // set.
    EXPECT_FALSE(router.state(10).checked);

    router.setViewTable(nullptr);
    QAction* action = makeCommandAction(router, 10, "グリッド", nullptr);
    // Declared after the router, so the action is deleted before the router it sends to.
    std::unique_ptr<QAction> owner(action);
    EXPECT_EQ(action->data().toInt(), 10);
    EXPECT_EQ(action->text(), QString::fromUtf8("グリッド"));
    updateCommandAction(router, action);
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_FALSE(gridOn);
    updateCommandAction(router, action);
    EXPECT_FALSE(action->isChecked());
}
