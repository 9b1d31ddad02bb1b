// Number texts of dimensions and NC option pages, the font-size rule and
// the folding of text angles.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace {

int saturatedInt(double v)
{
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Removes trailing zeros one at a time until the text ends with the stop
// text or with another character. A text without a decimal point has no
// fractional zeros and stays as it is.
void trimZeros(std::string& text, const std::string& stop)
{
    if (text.find('.') == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0') {
        if (text.size() >= stop.size() && text.compare(text.size() - stop.size(), stop.size(), stop) == 0)
            return;
        text.pop_back();
    }
}

} // namespace

int dm_SetStr(double v, int kind, int prec1, int prec2, std::string* out)
{
    if (!out)
        return 0;
    if (kind > 0)
        v = std::fabs(v);

    int kept;
    switch (kind) {
    case -1:
    case 1:
    case 3:
    case 4:
        gs_RoundOffVal(&v, prec1);
        kept = prec1;
        break;
    case 2:
        gs_RoundOffVal(&v, prec2);
        kept = prec2;
        break;
    case 0:
        kept = 0;
        break;
    default:
        kept = kind - 1;
        break;
    }
    // A negative digit count has no meaning; it keeps the whole number.
    if (kept < 0)
        kept = 0;

    std::string text = platform::formatC("%5.6f", v);
    size_t point = text.find('.');
    if (point != std::string::npos) {
        // With no digits kept the point goes as well.
        size_t cut = kept == 0 ? point : point + 1 + static_cast<size_t>(kept);
        if (cut < text.size())
            text.resize(cut);
        if (text.find('.') != std::string::npos) {
            while (!text.empty() && text.back() == '0')
                text.pop_back();
            if (!text.empty() && text.back() == '.')
                text.pop_back();
        }
    }
    if (kind == 3)
        text = "R" + text;
    else if (kind == 4)
        text = "φ" + text;
    *out = text;
    return 0;
}

int ncw_SetStr(std::string* text, int mode)
{
    if (!text || text->empty())
        return 0;
    switch (mode) {
    case 100:
    case 1000: {
        // The small lift keeps printed decimals such as 0.2900 from
        // falling one unit short after the multiplication.
        double v = platform::parseDouble(*text);
        double scaled = std::trunc(std::fabs(v) * mode + 1e-6);
        int n = saturatedInt(v < 0 ? -scaled : scaled);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", n);
        *text = buf;
        break;
    }
    case 0:
        trimZeros(*text, ".");
        break;
    case 1:
        trimZeros(*text, ".0");
        break;
    default:
        break;
    }
    return 0;
}

int dm_getTextFontSize(int size, double scale)
{
    double pixels = size * scale;
    if (!(pixels >= 7.0))
        return -1;
    if (pixels >= 105.0)
        return 105;
    int h = static_cast<int>(pixels);
    return h < 9 ? 9 : h;
}

double dm_SetTextAngle(double a)
{
    if (a >= 90.0)
        a -= 180.0;
    if (a <= -90.0)
        a += 180.0;
    return a;
}
