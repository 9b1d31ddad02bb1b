#pragma once
// The contour NC command run from its dialog as a user runs it: the dialog
// opened on the selection, the side, a 6 mm tool and the program's name
// set, and Go clicked with every question answered by the test.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "contour/ContourNcDialog.h"
#include "core/CommandIds.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

template <class Param>
class ContourDialogTest : public ViewTest, public ::testing::WithParamInterface<Param> {
protected:
    void TearDown() override
    {
        delete m_pNcConvmain;
        ViewTest::TearDown();
    }

    // Side 1 cuts on the left of the outline, 2 on its right. Gives the
    // program's path, removed before Go, or "" when the dialog did not open.
    std::string goFromDialog(int side, const std::string& name, platform::MessageResponder answer)
    {
        frame->SendCommand(cmd::ContourNcDialog);
        NcConvmain* dialog = m_pNcConvmain;
        if (dialog == nullptr) {
            ADD_FAILURE() << "the contour NC dialog did not open";
            return {};
        }
        QApplication::processEvents();
        dialog->m_Side->setCurrentIndex(side == 1 ? 0 : 1);
        dialog->OnSideChange(dialog->m_Side->currentIndex());
        dialog->m_Diameter->setEditText("6");
        dialog->m_Name->setText(QString::fromStdString(name));
        std::string file = name;
        dialog->MakeFileName(3.0, file);
        std::remove(file.c_str());
        platform::setMessageResponder(std::move(answer));
        dialog->m_Go->click();
        platform::setMessageResponder(
            [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
        return file;
    }
};
