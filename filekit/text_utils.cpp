// The date text and the file-name clean-up.
#include "filekit/filekit.h"

#include <cstring>
#include <ctime>

#include "filekit/date_text.h"
#include "platform/messagebox.h"

namespace {

// The callers' date buffers hold 255 bytes.
constexpr std::size_t kDateBufferSize = 255;

} // namespace

void ed_FNameDBQurtaitClear(char*)
{
    // Paths reach the file-kind switch with every character they had: no
    // character of a name is one to clear.
}

void ed_GetTodayDateString(char* buffer)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    const bool known = now != static_cast<std::time_t>(-1) && ::localtime_r(&now, &local);
    const std::string text = filekit_detail::dateText(known ? &local : nullptr);
    if (buffer == nullptr || text.size() >= kDateBufferSize) {
        platform::messageBox("文字列の複写に失敗しました");
        return;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}
