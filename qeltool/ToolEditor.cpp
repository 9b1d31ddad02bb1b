/*
 * Keeps a tool list as numbered text lines and moves one line at a time between the list, the
 * editor text and the separate tool fields. Selecting a line parses its text into the fields.
 * Confirming runs the checks on the fields, composes the editor text from them when record mode is
 * set, and stores that text at the current line. The current line number and the record mode are
 * shared state, so both must be set before composing or confirming. Adding a tool opens a slot
 * first, goes through the same confirmation, and closes the slot again when that refuses.
 */
#include "qeltool/ToolEditor.h"

#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "qeltool/ToolKinds.h"
#include "qeltool/ToolSpeed.h"

namespace {
namespace tooleditor {

using platform::MbButtons;
using platform::MbIcon;
using platform::MbResult;
using platform::messageBox;

} // namespace tooleditor
} // namespace

ToolEditor::ToolEditor() = default;

bool ToolEditor::ask(const std::string& question) const
{
    // OK means going back to change the input: a check that returns this value stops the
    // confirmation on OK and lets the line be stored on Cancel.
    return tooleditor::messageBox(question, tooleditor::MbButtons::OkCancel) == tooleditor::MbResult::Ok;
}

void ToolEditor::WriteBuiltInList()
{
    m_CurLine = 1;
    m_RecordMode = false;
    // The current line doubles as the write position, so after the 56 built-in lines it stands at
    // 57, the slot behind them.
    for (const std::string& l : BuiltInToolList())
        m_Lines[m_CurLine++] = l;
}

void ToolEditor::ComposeToolLine()
{
    if (!m_RecordMode)
        return;
    m_Fields.editor = ComposeRecordLine(m_Fields, m_CoolantCode);
    RefreshControls();
}

void ToolEditor::ParseToolLine()
{
    // The parse has to come before the name lookup and the diameter list, because both depend on
    // ST, which the parse may just have changed.
    if (m_RecordMode) {
        ParseRecordLine(m_Fields.editor, m_Fields, m_CoolantCode);
        RefreshControls();
    }
    const std::string name = PlainKindName(FieldInt(m_Fields.ST));
    if (!name.empty())
        m_Fields.kind = name;
    RefreshControls();
    FillKindDiameters();
}

void ToolEditor::SelectLine(int n)
{
    if (n < 1 || n > LastLine)
        return;
    m_CurLine = n;
    // An empty slot also turns record mode on. Parsing it finds no key and leaves the fields
    // alone, so a confirmation there stores a record made from the fields of the tool shown
    // before.
    m_RecordMode = !IsCommentOrHeader(m_Lines[n]);
    m_Fields.editor = m_Lines[n];
    RefreshControls();
    ParseToolLine();
}

bool ToolEditor::CheckKindPosition()
{
    const std::string expected = KindHeaderOf(FieldInt(m_Fields.ST));
    // The nearest header above the current line decides which block the line is in; headers
    // further up are not looked at. With no header above, or one of another kind, the user is
    // asked.
    for (int n = std::min(m_CurLine - 1, LastLine); n >= 1; --n) {
        if (!m_Lines[n].empty() && m_Lines[n].front() == '[') {
            if (m_Lines[n].find(expected) != std::string::npos)
                return false;
            break;
        }
    }
    return ask("確定は同一工具の位置に行うことをお勧めします");
}

bool ToolEditor::CheckDuplicateToolNumber()
{
    const int number = FieldInt(m_Fields.TN);
    for (int n = 1; n <= LastLine + 1; ++n) {
        const std::string& l = m_Lines[n];
        // The current line is passed over, since storing a record again would otherwise collide
        // with its own number. The key test keeps a line without TN from counting as number 0.
        if (n == m_CurLine || !IsRecordLine(l) || FindKey(l, "TN") == std::string::npos)
            continue;
        // For "TN  70  DA" the window is "  70 ", which reads as 70.
        if (IntAfterKey(l, "TN", 5) == number)
            return ask("重複した工具番号（TNO）が検出されました\n現在の工具番号の変更をお勧めします");
    }
    return false;
}

bool ToolEditor::CheckDuplicateDiameter()
{
    const double diameter = FieldNumber(m_Fields.DA);
    const int kind = FieldInt(m_Fields.ST);
    for (int n = 1; n <= LastLine + 1; ++n) {
        const std::string& l = m_Lines[n];
        // Both keys must be present, because a missing one would read as 0 and could match a field
        // that is 0 or blank.
        if (n == m_CurLine || !IsRecordLine(l) || FindKey(l, "ST") == std::string::npos ||
            FindKey(l, "DA") == std::string::npos)
            continue;
        if (IntAfterKey(l, "ST", 5) == kind && NumberAfterKey(l, "DA", 7) == diameter)
            return ask("同一種類で同一工具径　（DA）が検出されました\n現在の工具径の変更をお勧めします");
    }
    return false;
}

bool ToolEditor::CheckLevelRange()
{
    const LevelCheckRow row = LevelCheckRowOf(FieldInt(m_Fields.ST));
    const int level = FieldInt(m_Fields.LV);
    // Both limits belong to the range: kind 2 takes levels 101 to 200, so level 109 passes and 100
    // asks. A kind without a row asks at every level.
    if (row.known && level >= row.levels.first && level <= row.levels.last)
        return false;
    return ask(" 警告！！\n\n奨励値範囲外の設定があります\n\n OKボタンで再設定\nキャンセルボタンで強制設定\n\n" +
               row.header + "\n " + row.range);
}

bool ToolEditor::CheckTapPitch()
{
    if (FieldInt(m_Fields.ST) != 5)
        return false;
    const double speed = FieldInt(m_Fields.SE);
    const double feed = FieldInt(m_Fields.FE);
    // Without a speed there is no pitch; the value ranges refuse the line.
    if (speed <= 0)
        return false;
    // Feed divided by speed is the travel per turn: FE 150 and SE 100 give 1.5, which agrees with
    // a QQ of 1.50.
    const double pitch = feed / speed;
    if (FieldNumber(m_Fields.QQ) != pitch)
        tooleditor::messageBox(
            " 警告！！\n\nタップ工具のピッチ判定エラー\n\n切削速度÷回転数 = ㍉込み量\n\n" +
            platform::formatC("pitch = %f  \n\n feed =%f\n  rpm = %f", pitch, feed, speed));
    // The result is false even after the message, so a differing pitch is only reported and the
    // remaining check still runs.
    return false;
}

bool ToolEditor::CheckValueRanges()
{
    // Limits are inclusive. A text that is no number counts as 0, so it fails where the lower
    // limit is above 0, as for SE, and passes where 0 is allowed, as for DA.
    const ToolFields& f = m_Fields;
    std::string message;
    auto intRange = [&message](const std::string& text, int low, int high, const char* what) {
        const int v = FieldInt(text);
        if (v < low || v > high)
            message = std::string(what) + text;
    };
    auto numberRange = [&message](const std::string& text, double low, double high, const char* what) {
        const double v = FieldNumber(text);
        if (v < low || v > high)
            message = std::string(what) + text;
    };
    // Each failure replaces the one before, so the last is reported.
    intRange(f.TN, 1, 501, "工具番号に誤りがあります\t\t  ");
    intRange(f.SE, 20, 20000, "回転数に誤りがあります\t\t  ");
    intRange(f.FE, 10, 10000, "切削速度に誤りがあります\t\t  ");
    intRange(f.GD, 0, 2000, "ＧＤ番号に誤りがあります\t\t  ");
    // The coolant code is held as a number and not as a field text, so it is compared directly.
    if (m_CoolantCode < 0 || m_CoolantCode > 200)
        message = platform::formatC("切削油コードに誤りがあります   %d", m_CoolantCode);
    numberRange(f.DA, 0, 300, "工具径に誤りがあります\t\t  ");
    numberRange(f.SL, 0, 500, "工具有効刃長に誤りがあります   ");
    numberRange(f.GL, 0, 50, "工具無効刃長に誤りがあります   ");
    numberRange(f.QQ, 0, 50, "切り込み量に誤りがあります     ");
    intRange(f.ST, 0, 2000, "工具ＳＴ番号に誤りがあります    ");
    intRange(f.LV, 0, 2000, "工具レベル番号に誤りがあります  ");
    if (message.empty())
        return false;
    tooleditor::messageBox(message);
    return true;
}

void ToolEditor::OnConfirmLine()
{
    ConfirmLine();
}

bool ToolEditor::ConfirmLine()
{
    // Turning record mode off makes ComposeToolLine leave the editor text alone, so the comment is
    // stored as typed and not replaced by a record built from the fields.
    if (!m_Fields.editor.empty() && m_Fields.editor.front() == '*') {
        tooleditor::messageBox("コメント文に編修されました");
        m_RecordMode = false;
    }
    // A full list has no slot after its last line.
    if (m_CurLine < 1 || m_CurLine > LastLine) {
        tooleditor::messageBox("  これ以上登録は出来ません");
        return false;
    }
    // The first check that returns true ends the chain, so later ones show no message. The value
    // ranges come last and cannot be overridden by the user.
    if (CheckKindPosition() || CheckDuplicateToolNumber() || CheckDuplicateDiameter() || CheckLevelRange() ||
        CheckTapPitch() || CheckValueRanges())
        return false;
    // Composing must precede the store, because it rewrites the editor text that the next line
    // copies into the list.
    ComposeToolLine();
    m_Lines[m_CurLine] = m_Fields.editor;
    RefillList();
    RefillFreeToolNumbers();
    return true;
}

int ToolEditor::NewToolLine(int kind) const
{
    const std::string header = KindHeaderOf(kind);
    int last = 0;
    for (int n = 1; n <= LastLine; ++n)
        if (!m_Lines[n].empty())
            last = n;
    if (header.empty())
        return last + 1;
    // The first header that contains the kind's header text decides the block, even when the same
    // header occurs again further down.
    for (int h = 1; h <= LastLine; ++h) {
        if (m_Lines[h].empty() || m_Lines[h].front() != '[' || m_Lines[h].find(header) == std::string::npos)
            continue;
        int end = h + 1;
        while (end <= LastLine && (m_Lines[end].empty() || m_Lines[end].front() != '['))
            ++end;
        int lastRecord = end - 1;
        while (lastRecord > h && !IsRecordLine(m_Lines[lastRecord]))
            --lastRecord;
        return lastRecord + 1;
    }
    return last + 1;
}

bool ToolEditor::AddNewTool()
{
    if (!m_Lines[LastLine].empty()) {
        tooleditor::messageBox("  これ以上登録は出来ません");
        return false;
    }
    const int previous = m_CurLine;
    m_CurLine = NewToolLine(FieldInt(m_Fields.ST));
    shiftDown(m_CurLine);
    m_Lines[m_CurLine] = "*";
    // Record mode and the compose call replace whatever the editor held with a text that starts
    // with "TN". A leftover "*" there would make ConfirmLine store a comment.
    m_RecordMode = true;
    ComposeToolLine();
    if (ConfirmLine())
        return true;
    // Closing the opened slot and restoring the old current line puts the list back as it was
    // before the attempt.
    shiftUp(m_CurLine);
    m_CurLine = previous;
    RefillList();
    return false;
}

void ToolEditor::shiftUp(int from)
{
    for (int n = from; n <= LastLine; ++n)
        m_Lines[n] = m_Lines[n + 1];
}

void ToolEditor::shiftDown(int from)
{
    // Runs downward for the same reason. Slot from keeps its old text, which the callers then
    // replace.
    for (int n = LastLine; n > from; --n)
        m_Lines[n] = m_Lines[n - 1];
}

void ToolEditor::OnDeleteLine()
{
    tooleditor::messageBox("項目　削除");
    if (m_CurLine < 1 || m_CurLine > LastLine)
        return;
    // The current line number stays, so the line that followed the deleted one becomes current.
    shiftUp(m_CurLine);
    RefillList();
    RefillFreeToolNumbers();
}

void ToolEditor::OnInsertLine()
{
    if (m_CurLine < 1 || m_CurLine > LastLine)
        return;
    // The current number now means the new comment line, and the text that stood there is one line
    // further down.
    shiftDown(m_CurLine);
    m_Lines[m_CurLine] = "*";
    RefillList();
}

void ToolEditor::OnCalcSpeed()
{
    const int kind = FieldInt(m_Fields.ST);
    SpeedResult r;
    if (kind == 2)
        r = DrillSpeed(FieldNumber(m_Fields.DA));
    else if (kind == 22)
        r = CarbideDrillSpeed(FieldNumber(m_Fields.DA), FieldNumber(m_Fields.feedPerRev),
                              FieldNumber(m_Fields.cuttingSpeed));
    else
        return;
    if (!r.computed) {
        tooleditor::messageBox(r.message);
        return;
    }
    // The cast drops the fraction, so a speed of 1570.9 is entered as 1570.
    m_Fields.SE = platform::formatC("%4d", static_cast<int>(r.speed));
    m_Fields.FE = platform::formatC("%4d", static_cast<int>(r.feed));
    RefreshControls();
    // ComposeToolLine does nothing without record mode, so it is set for this one call. With the
    // mode off again, a confirmation stores the composed text as it stands.
    m_RecordMode = true;
    ComposeToolLine();
    m_RecordMode = false;
}

void ToolEditor::LoadToolFile(const std::string& path)
{
    m_ToolFilePath = path;
    for (int n = 0; n <= LastLine; ++n)
        m_Lines[n].clear();
    ShowLoadedLines(0);
    int count = 0;
    bool cut = false;
    try {
        platform::TextFile file(path, platform::TextFile::Mode::Read);
        std::string text;
        while (file.readLine(text)) {
            // Tested only after another line was read, so a file of exactly 500 lines is not
            // reported as cut, while one of 501 is.
            if (count == LastLine) {
                cut = true;
                break;
            }
            m_Lines[++count] = text;
        }
    } catch (const platform::FileError& e) {
        if (e.kind() == platform::FileError::Kind::Format) {
            // The file is there but holds a line too long for any tool
            // file: the standard box names that line.
            platform::reportFileError(e);
        } else {
            std::string message = "tool file name error  \n" + path;
            if (e.kind() == platform::FileError::Kind::Missing) {
                message += "工具ファイルが存在しません";
                tooleditor::messageBox(message);
            }
            tooleditor::messageBox(message, tooleditor::MbButtons::Ok, tooleditor::MbIcon::Error);
        }
        // The list was emptied; a confirmation starts it again at line 1.
        m_CurLine = 1;
        ShowLoadedLines(0);
        return;
    }
    // A confirmation without a selection adds a line after the loaded ones.
    m_CurLine = count + 1;
    ShowLoadedLines(count);
    ShowLoadedTitle(path);
    RefillFreeToolNumbers();
    if (cut)
        tooleditor::messageBox(path + "\n\nこのファイルは最初の500行だけを読み込みました");
}

void ToolEditor::WriteToolLines(const std::string& path) const
{
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    // Empty slots are left out, so lines below a gap have lower numbers after the file is loaded
    // again.
    for (int n = 1; n <= LastLine; ++n)
        if (!m_Lines[n].empty())
            file.writeLine(m_Lines[n]);
    file.close();
}

std::vector<int> ToolEditor::FreeToolNumbers() const
{
    std::array<bool, LastLine + 1> used{};
    for (int n = 1; n <= LastLine + 1; ++n) {
        const std::string& l = m_Lines[n];
        if (!IsRecordLine(l))
            continue;
        const int number = IntAfterKey(l, "TN", 4);
        // The bounds protect the array index and also drop the 0 that a record without TN yields.
        if (number >= 1 && number <= LastLine)
            used[number] = true;
    }
    std::vector<int> free;
    for (int number = 1; number <= LastLine; ++number)
        if (!used[number])
            free.push_back(number);
    return free;
}

std::vector<std::string> ToolEditor::KindDiameters() const
{
    const int kind = FieldInt(m_Fields.ST);
    std::vector<std::string> diameters;
    for (int n = 0; n <= LastLine + 1; ++n) {
        const std::string& l = m_Lines[n];
        // The text is kept with its leading blanks, as in "   8.60", in list order and with
        // repeated diameters.
        if (IsRecordLine(l) && IntAfterKey(l, "ST", 5) == kind && HoldsKeyAfterFirst(l, "DA"))
            diameters.push_back(TextAfterKey(l, "DA", 7));
    }
    return diameters;
}
