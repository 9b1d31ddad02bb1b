#pragma once
// Answers the file dialogs in place of the user: records every request and
// answers from a queue of choices (an empty choice is a cancel; once the
// queue is empty every dialog is cancelled). The responder it replaced is
// put back on destruction.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <string>
#include <vector>

#include "platform/dialog_responder.h"

namespace filekit_test {

class DialogScript {
public:
    DialogScript()
    {
        m_previous = platform::setFileDialogResponder(
            [this](const platform::FileDialogRequest& request) {
                m_requests.push_back(request);
                if (m_choices.empty())
                    return std::vector<std::string>{};
                auto next = m_choices.front();
                m_choices.pop_front();
                return next;
            });
    }
    ~DialogScript() { platform::setFileDialogResponder(std::move(m_previous)); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void choose(std::vector<std::string> paths) { m_choices.push_back(std::move(paths)); }
    void choose(const std::string& path) { choose(std::vector<std::string>{path}); }
    void cancel() { choose(std::vector<std::string>{}); }

    const std::vector<platform::FileDialogRequest>& requests() const { return m_requests; }
    const platform::FileDialogRequest& last() const { return m_requests.back(); }

private:
    platform::FileDialogResponder m_previous;
    std::deque<std::vector<std::string>> m_choices;
    std::vector<platform::FileDialogRequest> m_requests;
};

// A scratch folder for one test, with helpers to make and read files.
class Scratch {
public:
    std::string path(const std::string& name = {}) const
    {
        const std::string root = m_dir.path().toStdString();
        return name.empty() ? root : root + "/" + name;
    }
    std::string make(const std::string& name, const std::string& bytes = "data") const
    {
        const std::string full = path(name);
        QDir().mkpath(QString::fromStdString(full.substr(0, full.rfind('/'))));
        QFile file(QString::fromStdString(full));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return full;
    }
    static bool exists(const std::string& full)
    {
        return QFile::exists(QString::fromStdString(full));
    }
    static std::string read(const std::string& full)
    {
        QFile file(QString::fromStdString(full));
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll().toStdString();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace filekit_test
