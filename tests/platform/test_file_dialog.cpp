// Qt's file dialog as the program shows it: its detail columns whole.
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/dialog_responder.h"

namespace {

TEST(FileDialog, OpensWideEnoughForItsColumns)
{
    const platform::FileDialogResponder previous = platform::setFileDialogResponder({});
    bool seen = false;
    // The dialog is modal: it is looked at, and cancelled, once it shows.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->isVisible());
        QHeaderView* header = tree->header();
        for (int i = 0; i < header->count(); ++i)
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << i;
        const QString date =
            QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
        EXPECT_GT(header->sectionSize(3), tree->fontMetrics().horizontalAdvance(date));
        EXPECT_LE(header->length(), tree->viewport()->width());
        dialog->reject();
    });
    platform::FileDialogRequest request;
    request.filter = "DXF(*.dxf)|*.dxf||";
    EXPECT_TRUE(platform::runFileDialog(request).empty());
    EXPECT_TRUE(seen);
    platform::setFileDialogResponder(previous);
}

} // namespace
