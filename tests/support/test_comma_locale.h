#pragma once
// Test helper: a locale with a decimal comma put in force for LC_NUMERIC
// while the object lives.
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <fstream>

// A locale with a decimal comma: an installed one, or one built for the
// test from a tiny definition with the system's locale compiler.
class CommaLocale {
public:
    CommaLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                m_active = true;
                return;
            }
        }
        if (!m_dir.isValid())
            return;
        const QString source = m_dir.filePath("comma.src");
        {
            std::ofstream def(source.toStdString());
            def << "comment_char %\nescape_char /\nLC_NUMERIC\n"
                   "decimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\n"
                   "END LC_NUMERIC\n";
        }
        QProcess compiler;
        compiler.setStandardOutputFile(QProcess::nullDevice());
        compiler.setStandardErrorFile(QProcess::nullDevice());
        compiler.start("localedef", {"-c", "-i", source, "-f", "UTF-8", m_dir.filePath("comma.UTF-8")});
        if (!compiler.waitForFinished())
            return;
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        m_active = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
        qunsetenv("LOCPATH");
    }
    bool active() const { return m_active; }

private:
    QTemporaryDir m_dir;
    bool m_active = false;
};

