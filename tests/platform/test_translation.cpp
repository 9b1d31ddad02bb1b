// Qt's own texts come in Japanese once the translation is loaded.
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/translation.h"

namespace {

// The load comes before the box is built, because a standard button gets its text when the box
// creates it. ASSERT ends the test if the load fails, since the label checks below would then say
// nothing about the translation.
TEST(QtTranslation, StandardButtonsSpeakJapanese)
{
    ASSERT_TRUE(platform::loadQtTranslation());
    EXPECT_TRUE(platform::loadQtTranslation());  // once is enough
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString().find("Cancel"),
              std::string::npos);
    EXPECT_NE(box.button(QDialogButtonBox::Cancel)->text().toStdString().find("キャンセル"),
              std::string::npos);
    EXPECT_NE(box.button(QDialogButtonBox::Yes)->text().toStdString().find("はい"), std::string::npos);
}

} // namespace
