#pragma once

#include <QByteArray>
#include <QtGlobal>

// Makes this computer's disk answer as another file system does (platform/FileSystemFaults)
// for the life of the object, then puts the earlier rules back: the suite may already run
// under rules of its own (the store's second run, "OnFuse:").
class FileSystemRules {
public:
    explicit FileSystemRules(const char* rules)
        : m_before(qgetenv(variable)), m_had(qEnvironmentVariableIsSet(variable))
    {
        qputenv(variable, rules);
    }
    ~FileSystemRules()
    {
        if (m_had)
            qputenv(variable, m_before);
        else
            qunsetenv(variable);
    }
    FileSystemRules(const FileSystemRules&) = delete;
    FileSystemRules& operator=(const FileSystemRules&) = delete;

private:
    static constexpr const char* variable = "VELLORA_FAULT_FS";
    QByteArray m_before;
    bool m_had;
};
