// Qt's file dialog as the program shows it: its detail columns whole and
// in Japanese, as the rest of the dialog is.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

#include "platform/dialog_responder.h"

namespace {

// Runs look on the dialog once it shows, then cancels it.
void lookAtDialog(const platform::FileDialogRequest& request, const std::function<void(QFileDialog&)>& look)
{
    const platform::FileDialogResponder previous = platform::setFileDialogResponder({});
    bool seen = false;
    // The dialog is modal: it is looked at, and cancelled, once it shows.
    QTimer::singleShot(0, [&] {
        // The zero timer is queued before runFileDialog blocks, so it fires inside the dialog's
        // own event loop, when the dialog is the active modal widget. The cast gives null if some
        // other widget is modal.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Set before look runs, so it tells only that the dialog was reached. A failed ASSERT in
        // look returns from look alone, and reject below still ends the modal loop.
        seen = true;
        look(*dialog);
        dialog->reject();
    });
    // Blocks until the timer's reject. A cancelled dialog gives an empty result.
    EXPECT_TRUE(platform::runFileDialog(request).empty());
    EXPECT_TRUE(seen);
    platform::setFileDialogResponder(previous);
}

TEST(FileDialog, OpensWideEnoughForItsColumns)
{
    platform::FileDialogRequest request;
    // A description and its pattern, split by a bar, with two bars to end the list.
    request.filter = "DXF(*.dxf)|*.dxf||";
    lookAtDialog(request, [](QFileDialog& dialog) {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->isVisible());
        QHeaderView* header = tree->header();
        // The size hint is what the header needs for its own title, so no title is cut short.
        for (int i = 0; i < header->count(); ++i)
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << i;
        // Column 3 holds the date. This folder may have no rows, so a sample of the same form
        // gives the width.
        EXPECT_GT(header->sectionSize(3), tree->fontMetrics().horizontalAdvance(QStringLiteral("2000/12/28 20:58")));
        // The header's length is the sum of its columns; within the viewport, no sideways
        // scrolling is needed.
        EXPECT_LE(header->length(), tree->viewport()->width());
    });
}

// Sizes, kinds and dates in Japanese, each in a column that shows it
// whole.
TEST(FileDialog, ShowsSizesKindsAndDatesInJapaneseAndWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(QStringLiteral("programs"));
    QFile plate(folder.filePath(QStringLiteral("plate.qe2")));
    ASSERT_TRUE(plate.open(QIODevice::WriteOnly));
    // 628 is below 1024, so the size is shown in plain bytes.
    plate.write(QByteArray(628, 'x'));
    // Closing flushes the bytes, so the dialog finds the full size on disk.
    plate.close();
    QFile part(folder.filePath(QStringLiteral("part.dxf")));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    // 1454 / 1024 = 1.4199, shown as 1.42 KiB.
    part.write(QByteArray(1454, 'x'));
    part.close();

    platform::FileDialogRequest request;
    request.startFolder = folder.path().toStdString();
    request.filter = "qelCAD(*.qe2;*.dxf)|*.qe2;*.dxf||";
    lookAtDialog(request, [](QFileDialog& dialog) {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        const QAbstractItemModel* model = tree->model();
        // Looks the row up by name each time, since the order of rows is the model's own and can
        // change as it fills. Gives -1 while the name is absent.
        const auto row = [&](const QString& name) {
            const QModelIndex root = tree->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                if (model->index(r, 0, root).data().toString() == name)
                    return r;
            return -1;
        };
        // The folder's entries arrive in the background, so this keeps events running until all
        // three names are there, for at most 3 seconds. The lookups below count on it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return row(QStringLiteral("part.dxf")) >= 0 && row(QStringLiteral("programs")) >= 0 && row(QStringLiteral("plate.qe2")) >= 0; }, 3000));
        const auto text = [&](const QString& name, int column) {
            return model->index(row(name), column, tree->rootIndex()).data().toString();
        };
        EXPECT_EQ(text(QStringLiteral("plate.qe2"), 1), QStringLiteral("628 バイト"));
        EXPECT_EQ(text(QStringLiteral("part.dxf"), 1), QStringLiteral("1.42 KiB"));
        // A folder has no size, so its cell is empty.
        EXPECT_EQ(text(QStringLiteral("programs"), 1), QString());
        EXPECT_EQ(text(QStringLiteral("plate.qe2"), 2), QStringLiteral("QE2 ファイル"));
        EXPECT_EQ(text(QStringLiteral("part.dxf"), 2), QStringLiteral("DXF ファイル"));
        EXPECT_EQ(text(QStringLiteral("programs"), 2), QStringLiteral("ファイル フォルダー"));
        // The files are dated when the test runs, so only the form is checked; the anchors rule
        // out seconds or other text around it.
        const QRegularExpression date(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$"));
        EXPECT_TRUE(date.match(text(QStringLiteral("plate.qe2"), 3)).hasMatch())
            << text(QStringLiteral("plate.qe2"), 3).toStdString();
        QHeaderView* header = tree->header();
        // Strictly wider than the text, as a cell also needs margins. Column 0, the name, is left
        // out.
        for (const QString& name : {QStringLiteral("plate.qe2"), QStringLiteral("part.dxf"), QStringLiteral("programs")})
            for (int column = 1; column <= 3; ++column)
                EXPECT_GT(header->sectionSize(column), tree->fontMetrics().horizontalAdvance(text(name, column)))
                    << name.toStdString() << " " << column;
    });
}

} // namespace
