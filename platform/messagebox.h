#pragma once
// Modal message boxes. Every box of the libraries and the program goes
// through messageBox(); tests install a responder that records the text
// and answers in place of the user.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MbIcon { None, Information, Warning, Error, Question };
enum class MbResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// A rectangle on the screen, in global pixels; empty when it has no size.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct MessageRequest {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8; empty = the program's name
    MbButtons buttons = MbButtons::Ok;
    MbIcon icon = MbIcon::None;
    // What the box must not cover (what the question is about); empty:
    // the box stands where the toolkit puts it.
    ScreenArea keepClear;
};

using MessageResponder = std::function<MbResult(const MessageRequest&)>;

// Shows the box (application-modal) and returns the button pressed. With
// a responder installed, the responder answers and nothing is shown.
MbResult messageBox(const std::string& text, MbButtons buttons = MbButtons::Ok,
                    MbIcon icon = MbIcon::None, const std::string& caption = {});

// The same box placed beside keepClear, so that what it asks about stays
// in sight.
MbResult messageBoxBeside(const std::string& text, const ScreenArea& keepClear,
                          MbButtons buttons = MbButtons::Ok, MbIcon icon = MbIcon::None);

// Where a box of the given size goes on the screen so that it covers none
// of keepClear: right of it, left of it, below or above it, whichever side
// has room first, level with it as far as the screen allows; where no side
// has room, the corner of the screen farthest from it. Returns the box's
// area.
ScreenArea placeBeside(int width, int height, const ScreenArea& keepClear, const ScreenArea& screen);

// Installs (or with an empty function removes) the responder.
void setMessageResponder(MessageResponder responder);

// The answer a box gives when it is simply confirmed: Ok, or Yes.
MbResult defaultAnswer(MbButtons buttons);

// Test helper: records every box and answers from a queue of results
// (the default answer once the queue is empty). Installs itself on
// construction; on destruction the responder it replaced is put back.
class RecordingResponder {
public:
    RecordingResponder();
    ~RecordingResponder();
    RecordingResponder(const RecordingResponder&) = delete;
    RecordingResponder& operator=(const RecordingResponder&) = delete;

    void answer(MbResult next) { m_answers.push_back(next); }
    const std::vector<MessageRequest>& shown() const { return m_shown; }
    std::vector<std::string> texts() const;
    void clear() { m_shown.clear(); }

private:
    std::vector<MessageRequest> m_shown;
    std::vector<MbResult> m_answers;
    MessageResponder m_previous;  // put back on destruction
};

} // namespace platform
