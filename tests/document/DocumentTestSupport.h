#pragma once

// Small helpers for tests that build documents from text and compare what they hold.

#include <memory>
#include <sstream>
#include <string>

#include "BackupDocument.h"

namespace doctest_support
{
inline std::unique_ptr<BackupDocument> ReadDoc(const std::string& text)
{
    auto doc = std::make_unique<BackupDocument>();
    std::istringstream in(text);
    doc->Read(in);
    return doc;
}

inline std::string WriteDoc(BackupDocument& doc)
{
    std::ostringstream out;
    doc.Write(out);
    return out.str();
}

// One line per section: kind, then its lines joined by "|".
inline std::string Outline(const BackupDocument& doc)
{
    std::string s;
    for (const SectionData* section : doc.m_sections)
    {
        s += std::to_string(section->m_kind) + ":";
        for (size_t i = 0; i < section->m_lines.size(); ++i)
            s += (i ? "|" : "") + section->m_lines[i];
        s += "\n";
    }
    return s;
}
}
