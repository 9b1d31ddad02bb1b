/*
 * Puts a tool file with known bytes on disk and drives the editor dialog through its widgets, as a
 * user would. A test first writes the file, then builds the dialog on the same path, then picks a
 * line, types and clicks. Widgets are found by object name, "ctl" plus the control id, and list
 * entries by the line number stored in them. What the dialog saves is compared as raw bytes with
 * the expected lines encoded the same way.
 */
#pragma once
// A tool file in the test's working folder, the editor dialog on it, and
// its controls by id.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/cp932.h"
#include "qeltool/qeltoolDlg.h"

class Qeltool : public ::testing::Test {
protected:
    static std::string work() { return QDir::currentPath().toStdString() + "/"; }

    // Writes lines as the tool file's bytes: CP932, CR LF.
    static void writeFile(const std::string& path, const std::vector<std::string>& lines)
    {
        // Binary mode keeps the CR LF written below as it is on every platform.
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines)
            out << platform::cp932::encode(l) << "\r\n";
    }

    static std::string bytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Every line, the last one too, ends in CR LF, just as writeFile puts it on disk.
    static std::string bytesOf(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& l : lines)
            out += platform::cp932::encode(l) + "\r\n";
        return out;
    }

    template <class T>
    T* control(CqeltoolDlg& dlg, int id)
    {
        T* c = dlg.findChild<T*>(QString("ctl%1").arg(id));
        EXPECT_NE(c, nullptr) << id;
        return c;
    }

    void click(CqeltoolDlg& dlg, int id) { QTest::mouseClick(control<QPushButton>(dlg, id), Qt::LeftButton); }

    // Selects the list entry that shows line n.
    void selectLine(CqeltoolDlg& dlg, int n)
    {
        // The row can't stand in for the line number, because empty lines may be left out of the
        // list. The number is read from the entry's UserRole data.
        QListWidget* list = control<QListWidget>(dlg, 1020);
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == n) {
                list->setCurrentRow(row);
                return;
            }
        ADD_FAILURE() << "line " << n << " is not shown";
    }

    // Types text over what a combo or edit holds.
    void type(QLineEdit* edit, const QString& text)
    {
        // With everything selected, the first key replaces the old text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void type(QComboBox* combo, const QString& text) { type(combo->lineEdit(), text); }

    const std::string toolFile = work() + "tools.tl";
    const std::vector<std::string> toolLines = {
        "* 工具ファイル　試験用",
        "[DRILL:]",
        "TN   9  DA   8.60  SL  90.00  GL  2.60  SE  755  FE  143  QQ  2.00  GD  73  PM   8  ST   2  LV 109 ",
        "*",
        "[TAPP :]",
        "TN  87  DA  10.00  SL  28.00  GL  0.00  SE  100  FE  150  QQ  1.50  GD  84  PM   8  ST   5  LV 407 ",
        "*",
    };
};
