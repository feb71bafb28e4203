#pragma once

#include <QStringList>
#include <QtGlobal>

// Confines the decoder program before it touches a file's contents. Two steps, since the
// program must still find its libraries and image plugins between them:
// limitResources() at its start (memory, processor time, no core file), confine() once the plugins
// have been looked up (no new privileges; Landlock: no file read outside the system's libraries
// and fonts, no file written anywhere, no TCP, no signals or abstract sockets outside; seccomp: no
// socket, no program run). Each step does what the kernel offers and says what took effect.
class Sandbox
{
public:
    // Above this the decoder is stopped; below it a hostile file makes it fail, not the machine.
    static void limitResources(qint64 addressSpaceBytes, int cpuSeconds);
    static QStringList confine();
    // The Landlock ABI version the kernel offers, 0 without Landlock.
    static int landlockVersion();
};
