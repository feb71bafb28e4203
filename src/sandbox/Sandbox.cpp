#include "Sandbox.h"

#include <QVector>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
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

// Every right the kernel knows, and no path to use them on: the decoder reaches nothing of the
// file system by name, as the filter already holds.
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
    const bool restricted = syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(ruleset);
    return restricted;
}

bool dropCapabilities()
{
    // The bounding and ambient sets only matter to a program run next, which the filter forbids;
    // they go anyway. Without the capability to drop them (not root) they are empty of use.
    for (int capability = 0; capability <= 63; ++capability)
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    if (syscall(SYS_capset, &header, none) != 0)
        return false;
    __user_cap_data_struct kept[2] = {};
    if (syscall(SYS_capget, &header, kept) != 0)
        return false;
    for (const __user_cap_data_struct &set : kept)
        if (set.effective || set.permitted || set.inheritable)
            return false;
    return true;
}

#if defined(__x86_64__)
constexpr quint32 auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr quint32 auditArch = AUDIT_ARCH_AARCH64;
#else
constexpr quint32 auditArch = 0;
#endif

// The low half of a system call's argument, where an int argument lies.
constexpr quint32 argumentOffset(int index)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return quint32(offsetof(seccomp_data, args) + index * sizeof(quint64));
#else
    return quint32(offsetof(seccomp_data, args) + index * sizeof(quint64) + sizeof(quint32));
#endif
}

constexpr quint32 refusal(int error)
{
    return SECCOMP_RET_ERRNO | quint32(error);
}

// A filter program of short blocks, one per system call, each ending in a return: every jump is
// a few instructions long, however long the list grows, and a block that is passed over leaves
// the call's number loaded for the next.
class FilterProgram
{
public:
    FilterProgram()
    {
        add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0));
        add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
        add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
        // The x32 calls share the architecture's token; none is needed.
        add(BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1));
        add(BPF_STMT(BPF_RET | BPF_K, refusal(EPERM)));
#endif
    }

    void allow(long call)
    {
        answer(call, SECCOMP_RET_ALLOW);
    }
    void answer(long call, quint32 action)
    {
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(call), 0, 1));
        add(BPF_STMT(BPF_RET | BPF_K, action));
    }
    // Allowed when the argument is one of `values`, else refused.
    void allowWhen(long call, int argument, const QVector<quint32> &values)
    {
        const int length = 1 + 2 * values.size() + 1;
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(call), 0, quint8(length)));
        add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentOffset(argument)));
        for (quint32 value : values) {
            add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1));
            add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        }
        add(BPF_STMT(BPF_RET | BPF_K, refusal(EPERM)));
    }
    // Allowed when the argument has every bit of `required` and none of `forbidden`.
    void allowWithBits(long call, int argument, quint32 required, quint32 forbidden)
    {
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(call), 0, 6));
        add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argumentOffset(argument)));
        add(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, forbidden, 2, 0));
        add(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, required));
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, required, 1, 0));
        add(BPF_STMT(BPF_RET | BPF_K, refusal(EPERM)));
        add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }

    bool install(quint32 otherwise)
    {
        add(BPF_STMT(BPF_RET | BPF_K, otherwise));
        sock_fprog program{};
        program.len = static_cast<unsigned short>(instructions.size());
        program.filter = instructions.data();
        return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
    }

private:
    void add(const sock_filter &instruction)
    {
        instructions.append(instruction);
    }
    QVector<sock_filter> instructions;
};

// Memory, descriptors the decoder holds, threads, time and its own signals: what decoding needs
// once every library is loaded.
const long allowedCalls[] = {
    SYS_read,
    SYS_pread64,
    SYS_readv,
    SYS_preadv,
    SYS_write,
    SYS_pwrite64,
    SYS_writev,
    SYS_lseek,
    SYS_close,
    SYS_fstat,
    SYS_newfstatat,
    SYS_statx,
    SYS_fstatfs,
    SYS_ftruncate,
    SYS_fadvise64,
    SYS_getdents64,
    SYS_dup,
    SYS_dup3,
    SYS_pipe2,
    SYS_eventfd2,
    SYS_ppoll,
    SYS_pselect6,
    SYS_epoll_create1,
    SYS_epoll_ctl,
    SYS_epoll_pwait,
    SYS_brk,
    SYS_mmap,
    SYS_munmap,
    SYS_mremap,
    SYS_mprotect,
    SYS_madvise,
    SYS_mincore,
    SYS_msync,
    SYS_futex,
    SYS_set_robust_list,
    SYS_get_robust_list,
    SYS_set_tid_address,
    SYS_rseq,
    SYS_membarrier,
    SYS_sched_yield,
    SYS_sched_getaffinity,
    SYS_sched_getparam,
    SYS_sched_getscheduler,
    SYS_sched_get_priority_max,
    SYS_sched_get_priority_min,
    SYS_getpid,
    SYS_gettid,
    SYS_getppid,
    SYS_getuid,
    SYS_geteuid,
    SYS_getgid,
    SYS_getegid,
    SYS_getresuid,
    SYS_getresgid,
    SYS_capget,
    SYS_sysinfo,
    SYS_uname,
    SYS_getrusage,
    SYS_getrandom,
    SYS_clock_gettime,
    SYS_clock_getres,
    SYS_clock_nanosleep,
    SYS_nanosleep,
    SYS_gettimeofday,
    SYS_rt_sigaction,
    SYS_rt_sigprocmask,
    SYS_rt_sigreturn,
    SYS_sigaltstack,
    SYS_restart_syscall,
    SYS_exit,
    SYS_exit_group,
    SYS_close_range,
#ifdef SYS_futex_waitv
    SYS_futex_waitv,
#endif
#if defined(__x86_64__)
    SYS_poll,
    SYS_select,
    SYS_epoll_wait,
    SYS_arch_prctl,
    SYS_time,
    SYS_dup2,
#endif
};

// Opening by name fails as a file the decoder may not read does.
const long openingCalls[] = {
    SYS_openat,  SYS_open_by_handle_at,
#ifdef SYS_openat2
    SYS_openat2,
#endif
#if defined(__x86_64__)
    SYS_open,    SYS_creat,
#endif
};

bool filterSystemCalls()
{
#ifdef CANVARO_SANDBOX_WITHOUT_SECCOMP
    return false;
#endif
    if (auditArch == 0)
        return false;
    FilterProgram filter;
    for (long call : allowedCalls)
        filter.allow(call);
    // A thread, never a process.
    filter.allowWithBits(SYS_clone, 0, CLONE_THREAD,
                         CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC |
                             CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET);
    // Its flags lie in memory, out of the filter's sight; the C library then falls back to clone.
    filter.answer(SYS_clone3, refusal(ENOSYS));
    // Signals only to itself: an abort.
    filter.allowWhen(SYS_tgkill, 0, {quint32(getpid())});
    // Its own limits only, never the editor's.
    filter.allowWhen(SYS_prlimit64, 0, {0});
    // The work arrives on the socket the editor gave, nothing else is received.
    filter.allowWhen(SYS_recvmsg, 0, {3});
    filter.allowWhen(
        SYS_fcntl, 1,
        {F_GETFD, F_SETFD, F_GETFL, F_SETFL, F_DUPFD_CLOEXEC, F_ADD_SEALS, F_GET_SEALS});
    filter.allowWhen(SYS_prctl, 0,
                     {PR_SET_NAME, PR_GET_NAME, PR_GET_DUMPABLE, PR_GET_SECCOMP,
                      PR_GET_NO_NEW_PRIVS, PR_CAPBSET_READ, PR_GET_PDEATHSIG,
#ifdef PR_SET_VMA
                      PR_SET_VMA
#endif
                     });
    // No descriptor of the decoder's is a terminal, so every terminal request (TIOCSTI among
    // them) fails as it would on a file.
    filter.answer(SYS_ioctl, refusal(ENOTTY));
    for (long call : openingCalls)
        filter.answer(call, refusal(EACCES));
    return filter.install(refusal(EPERM));
}

void setLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit{};
    limit.rlim_cur = soft;
    limit.rlim_max = hard;
    setrlimit(resource, &limit);
}

// Tries what a confined decoder cannot do: open a folder and a file every system has, make a
// socket and start a process. Any success means a wall is missing.
bool provedConfined()
{
    if (prctl(PR_GET_SECCOMP, 0, 0, 0, 0) != 2 || prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0) != 1)
        return false;
    for (const char *path : {"/", "/proc/self/status"}) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            return false;
        }
    }
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd >= 0) {
        close(socketFd);
        return false;
    }
    const long child = syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (child == 0)
        _exit(0);
    return child < 0;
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

void Sandbox::isolate()
{
    // Whoever started it, a terminal is never within reach of its streams.
    for (int fd = 0; fd <= 2; ++fd) {
        if (!isatty(fd))
            continue;
        const int nothing = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (nothing >= 0 && nothing != fd) {
            dup2(nothing, fd);
            close(nothing);
        }
    }
    // The editor's stop does not depend on its own code running.
    prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
}

Sandbox::Outcome Sandbox::confine()
{
    if (!dropCapabilities())
        return KeptCapabilities;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return KeptPrivileges;
    // The second wall: where the kernel has none, the filter alone holds, and that is proved.
    restrictFileSystem();
    if (!filterSystemCalls())
        return NoSystemCallFilter;
    return provedConfined() ? Confined : FilesStillReachable;
}

int Sandbox::landlockVersion()
{
#ifdef CANVARO_SANDBOX_WITHOUT_LANDLOCK
    return 0;
#endif
    const long version =
        syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : int(version);
}
