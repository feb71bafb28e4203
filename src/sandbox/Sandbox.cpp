#include "Sandbox.h"

#include <QByteArray>
#include <QLibraryInfo>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The ruleset as the newest kernels take it; older ones are given only the fields they know.
struct RulesetAttributes
{
    quint64 handledFileSystem = 0;
    quint64 handledNetwork = 0;
    quint64 scoped = 0;
};

constexpr quint64 fileSystemRights(int abi)
{
    // Version 1 knows thirteen rights; 2 adds REFER, 3 TRUNCATE, 5 IOCTL_DEV.
    quint64 rights = (1ULL << 13) - 1;
    if (abi >= 2)
        rights |= 1ULL << 13;
    if (abi >= 3)
        rights |= 1ULL << 14;
    if (abi >= 5)
        rights |= 1ULL << 15;
    return rights;
}

bool allowReading(int ruleset, const QByteArray &path, quint64 handled)
{
    const int folder = open(path.constData(), O_PATH | O_CLOEXEC);
    if (folder < 0)
        return false;
    landlock_path_beneath_attr rule{};
    rule.allowed_access =
        (LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_EXECUTE) &
        handled;
    rule.parent_fd = folder;
    const bool added =
        syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
    close(folder);
    return added;
}

bool restrictFileSystem()
{
    const int abi = Sandbox::landlockVersion();
    if (abi < 1)
        return false;
    RulesetAttributes attributes;
    attributes.handledFileSystem = fileSystemRights(abi);
    size_t size = sizeof(quint64);
    if (abi >= 4) {
        attributes.handledNetwork = 3; // bind and connect TCP
        size = 2 * sizeof(quint64);
    }
    if (abi >= 6) {
        attributes.scoped = 3; // abstract Unix sockets and signals
        size = 3 * sizeof(quint64);
    }
    const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
    if (ruleset < 0)
        return false;
    // What the decoders load on demand: shared libraries, Qt's plugins, fonts for vector images.
    const QList<QByteArray> readable = {
        "/usr/lib",
        "/usr/lib64",
        "/lib",
        "/lib64",
        "/usr/share/fonts",
        "/etc/fonts",
        "/usr/share/fontconfig",
        "/etc/ld.so.cache",
        "/var/cache/fontconfig",
        QLibraryInfo::location(QLibraryInfo::PluginsPath).toLocal8Bit(),
        QLibraryInfo::location(QLibraryInfo::LibrariesPath).toLocal8Bit()};
    for (const QByteArray &path : readable)
        allowReading(ruleset, path, attributes.handledFileSystem);
#ifdef CANVARO_SANITIZE
    // The leak checker of sanitizer builds lists the program's threads and mappings there.
    allowReading(ruleset, "/proc", attributes.handledFileSystem);
#endif
    const bool restricted = syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(ruleset);
    return restricted;
}

#if defined(__x86_64__)
constexpr quint32 auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr quint32 auditArch = AUDIT_ARCH_AARCH64;
#else
constexpr quint32 auditArch = 0;
#endif

bool filterSystemCalls()
{
    if (auditArch == 0)
        return false;
    // Calls a decoder never needs; each fails with EACCES instead.
    const long refused[] = {
        SYS_socket,
        SYS_socketpair,
        SYS_execve,
        SYS_execveat,
#ifndef CANVARO_SANITIZE
        // The leak checker of sanitizer builds stops the program's threads with it.
        SYS_ptrace,
#endif
    };
    constexpr int count = int(sizeof refused / sizeof refused[0]);
    sock_filter program[4 + 2 * count + 1];
    int at = 0;
    program[at++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch));
    program[at++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0);
    program[at++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS);
    program[at++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    for (long call : refused) {
        program[at++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(call), 0, 1);
        program[at++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES);
    }
    program[at++] = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    sock_fprog filter{};
    filter.len = static_cast<unsigned short>(at);
    filter.filter = program;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

void setLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit{};
    limit.rlim_cur = soft;
    limit.rlim_max = hard;
    setrlimit(resource, &limit);
}

} // namespace

void Sandbox::limitResources(qint64 addressSpaceBytes, int cpuSeconds)
{
    setLimit(RLIMIT_CORE, 0, 0);
    // The soft limit sends SIGXCPU; a decoder that ignores it is killed a second later.
    if (cpuSeconds > 0)
        setLimit(RLIMIT_CPU, rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1);
#ifndef CANVARO_SANITIZE
    // AddressSanitizer reserves terabytes of address space for itself and cannot start under it.
    if (addressSpaceBytes > 0)
        setLimit(RLIMIT_AS, rlim_t(addressSpaceBytes), rlim_t(addressSpaceBytes));
#else
    Q_UNUSED(addressSpaceBytes)
#endif
}

QStringList Sandbox::confine()
{
    QStringList applied;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return applied;
    applied << QStringLiteral("no new privileges");
    if (restrictFileSystem())
        applied << QStringLiteral("landlock");
    if (filterSystemCalls())
        applied << QStringLiteral("seccomp");
    return applied;
}

int Sandbox::landlockVersion()
{
    const long version =
        syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : int(version);
}
