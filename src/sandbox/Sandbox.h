#pragma once

#include <QtGlobal>

// Confines the decoder program before it touches a file's contents, in three steps, since the
// program must still load its libraries, image plugins and fonts between them:
// limitResources() and isolate() at its start (memory, processor time, no core file; standard
// streams that are no terminal; death with the thread that started it), confine() once all is
// loaded. confine() drops every capability and the right to gain privileges, installs a system
// call filter that lets the decoder open no path at all, start no process, make no socket and
// reach no other process, and adds Landlock where the kernel has it as a second wall (nothing of
// the file system, no TCP, no signals or abstract sockets outside). It then proves that it took:
// a decoder that can still open a file decodes nothing.
class Sandbox
{
public:
    // What confine() found; anything but Confined means the decoder must decode nothing.
    enum Outcome
    {
        Confined = 0,
        KeptPrivileges,
        KeptCapabilities,
        NoSystemCallFilter,
        FilesStillReachable
    };

    // Above this the decoder is stopped; below it a hostile file makes it fail, not the machine.
    static void limitResources(qint64 addressSpaceBytes, int cpuSeconds);
    static void isolate();
    static Outcome confine();
    // The Landlock ABI version the kernel offers, 0 without Landlock.
    static int landlockVersion();
};
