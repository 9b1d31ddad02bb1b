#pragma once
// The real move dialog, opened from its command over a drawing window.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "core/CommandIds.h"
#include "edit/MoveDialog.h"
#include "figure_edit_fixture.h"

class MoveDialogTest : public FigureEditTest {
public:
    void SetUp() override
    {
        FigureEditTest::SetUp();
        send(cmd::OpenMoveDialog);
        ASSERT_NE(m_pMoveDxf, nullptr);
        dlg = m_pMoveDxf;
    }
    template <class W = QLineEdit>
    W* control(int id) { return dlg->findChild<W*>(QString::number(id)); }
    void type(int id, const char* text) { control(id)->setText(text); }
    // The user clicks into the field, empties it and types the text.
    void typeInto(int id, const std::string& text)
    {
        QLineEdit* edit = control(id);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    void clickGo() { QTest::mouseClick(control<QPushButton>(1065), Qt::LeftButton); }
    SdMoveSettings& mv() { return settings().MoveSettings; }

    MoveDxf* dlg = nullptr;
};
