#pragma once
// What an NC run tells the user in its boxes, as the tests look for it:
// the box of a finished run and the refusal of a run that writes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ncboxes {

// The box a finished run shows, naming the program it wrote.
inline std::string completed(const std::string& file) { return "ＮＣデータ作成　　完了　　　\n\n" + file; }

// The last of the boxes that begins with head; empty when none does.
inline std::string lastBeginning(const std::vector<std::string>& texts, const std::string& head)
{
    std::string found;
    for (const std::string& t : texts)
        if (t.rfind(head, 0) == 0)
            found = t;
    return found;
}

// The box of a class NC run that refuses its machine template.
inline std::string templateRefusal(const std::vector<std::string>& texts)
{
    return lastBeginning(texts, "テンプレートファイルに使えない行があります");
}

// No box tells of a finished run.
inline void expectNoCompletion(const std::vector<std::string>& texts)
{
    for (const std::string& t : texts)
        EXPECT_EQ(t.find("完了"), std::string::npos) << t;
}

// A refused run: the refusal says that no program is made, and no box
// tells of a finished one.
inline void expectRefused(const std::vector<std::string>& texts, const std::string& refusal)
{
    EXPECT_NE(refusal.find("ＮＣデータは作成しません"), std::string::npos) << refusal;
    expectNoCompletion(texts);
}

} // namespace ncboxes
