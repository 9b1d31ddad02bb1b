/*
 * Gathers faults, the first by text and the rest by count, and joins them into one message.
 */
#include "toolfile/FaultList.h"

#include "platform/numbers.h"

void FaultList::Add(const std::string& shown)
{
    if (m_Named.size() < NamedFaults)
        m_Named.push_back(shown);
    ++m_Count;
}

std::string FaultList::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m_Named.size(); ++i)
        text += (i == 0 ? "" : m_Separator) + m_Named[i];
    // After 12 calls of Add, ten faults are named and this part counts 2.
    if (m_Count > m_Named.size())
        text += m_Separator + platform::formatC("ほか %zu 件", m_Count - m_Named.size());
    return text;
}
