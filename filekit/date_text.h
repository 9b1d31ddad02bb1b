#pragma once
// Today's date as the tool lists print it.
#include <cstdio>
#include <ctime>
#include <string>

namespace filekit_detail {

// "%d月 %d日 %d年 " from month, day and year; -1 for each when the date
// is unknown (null).
inline std::string dateText(const std::tm* date)
{
    const int month = date ? date->tm_mon + 1 : -1;
    const int day = date ? date->tm_mday : -1;
    const int year = date ? date->tm_year + 1900 : -1;
    char text[64];
    std::snprintf(text, sizeof text, "%d月 %d日 %d年 ", month, day, year);
    return text;
}

} // namespace filekit_detail
