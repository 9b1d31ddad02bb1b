/*
 * Turns bytes in a code page named at run time into UTF-8. Both entry points look the name up in
 * one cache, where a name that failed to open stays as a null entry and so is tried once per
 * thread.
 */
#include "platform/codepage.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "platform/cp932.h"
#include "platform/iconv_converter.h"

namespace platform::codepage {

namespace {

// The converters from each code page asked for, opened once; nullptr for
// a name iconv does not know.
detail::Converter* converterFrom(const std::string& name)
{
    // Kept per thread because converting works on the converter object itself.
    thread_local std::map<std::string, std::unique_ptr<detail::Converter>> converters;
    auto it = converters.find(name);
    if (it == converters.end()) {
        std::unique_ptr<detail::Converter> c;
        try {
            c = std::make_unique<detail::Converter>("UTF-8", name.c_str());
        } catch (const std::runtime_error&) {
            c.reset();
        }
        it = converters.emplace(name, std::move(c)).first;
    }
    // The map owns the converter and no entry is erased, so the pointer holds until the thread
    // ends.
    return it->second.get();
}

} // namespace

bool isKnown(const std::string& name)
{
    return converterFrom(name) != nullptr;
}

std::string decode(std::string_view bytes, const std::string& name)
{
    detail::Converter* from = converterFrom(name);
    if (from == nullptr)
        return cp932::decode(bytes);
    return detail::decodeReplacing(*from, bytes);
}

} // namespace platform::codepage
