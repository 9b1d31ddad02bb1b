// The printer set-up of the main frame works with the printer the program
// prints to, the PDF printer included: a dialog comes up, and what the
// user sets there stays with the printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "core/CommandIds.h"
#include "frame/qelcadApp.h"
#include "test_shell_fixture.h"

namespace {

using PrintSetUp = ShellTest;

TEST_F(PrintSetUp, ThePdfPrinterIsSetUpInADialog)
{
    CqelcadApp app;
    ASSERT_TRUE(app.InitInstance({}));
    QPrinter& printer = app.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString first = QString::fromStdString(work() + "plate.pdf");
    const QString chosen = QString::fromStdString(work() + "chosen.pdf");
    printer.setOutputFileName(first);

    QString title, button;
    bool fileShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // The user types another file for the PDF printer and takes it.
        for (auto* edit : dialog->findChildren<QLineEdit*>()) {
            if (edit->text() == first) {
                fileShown = true;
                edit->setText(chosen);
            }
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (!ok) {
            dialog->reject();
            return;
        }
        button = ok->text();
        ok->click();
    });
    app.MainFrame()->SendCommand(cmd::FilePrintSetup);
    // Where no dialog came up the check runs now, and finds none.
    QApplication::processEvents();
    EXPECT_EQ(title.toStdString(), "プリンタの設定");
    EXPECT_EQ(button.toStdString(), "OK");
    EXPECT_TRUE(fileShown);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName().toStdString(), chosen.toStdString());
}

} // namespace
