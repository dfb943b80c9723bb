// A program of the build run on a program folder, waited for, with what it
// printed: the shipped tools are tested as a user starts them.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <map>
#include <string>

namespace korvelt::test {

struct ProgramRun {
    int exitCode = -1;  // -1: it did not end by itself in time
    std::string out;
    std::string err;
};

inline ProgramRun RunProgramOn(const std::string& program, const std::filesystem::path& folder,
                               const std::map<QString, QString>& env = {}, int waitMs = 120000)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("KORVELT_APPDIR", QString::fromStdString(folder.string()));
    for (const auto& [name, value] : env)
        e.insert(name, value);
    p.setProcessEnvironment(e);
    p.start(QString(KORVELT_APP_DIR_BUILT) + "/" + QString::fromStdString(program), {});
    ProgramRun r;
    if (!p.waitForFinished(waitMs) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

}  // namespace korvelt::test
