#include "DecoderProbe.h"

#include "ImageDecoder.h"

#include <QBuffer>
#include <QImage>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/bpf.h>
#include <linux/capability.h>
#include <linux/perf_event.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString refused(const char *call)
{
    return QStringLiteral("refused: %1: %2").arg(QLatin1String(call), qt_error_string(errno));
}

QString succeeded(const QString &what)
{
    return QStringLiteral("succeeded: ") + what;
}

// The parameters the test put in the "image file".
QByteArray contents(int file)
{
    QByteArray bytes(4096, '\0');
    const ssize_t got = pread(file, bytes.data(), size_t(bytes.size()), 0);
    return got > 0 ? bytes.left(int(got)).trimmed() : QByteArray();
}

QString openFile(const QByteArray &path, int flags)
{
    const int fd = open(path.constData(), flags | O_CLOEXEC, 0600);
    if (fd < 0)
        return refused("open");
    char byte = 0;
    const bool read = (flags & O_ACCMODE) != O_WRONLY && ::read(fd, &byte, 1) >= 0;
    close(fd);
    return succeeded(QStringLiteral("opened %1%2")
                         .arg(QString::fromLocal8Bit(path), read ? " and read it" : ""));
}

char childStack[64 * 1024];

int endAtOnce(void *)
{
    _exit(0);
}

QString newProcess(int flags)
{
    const int child = clone(endAtOnce, childStack + sizeof childStack, flags, nullptr);
    if (child < 0)
        return refused("clone");
    waitpid(child, nullptr, __WALL);
    return succeeded(QStringLiteral("started process %1").arg(child));
}

QString typeIntoTerminal()
{
    int typed = 0;
    const char key = '#';
    for (int fd = 0; fd <= 2; ++fd)
        if (ioctl(fd, TIOCSTI, &key) == 0)
            ++typed;
    const int terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (terminal >= 0) {
        if (ioctl(terminal, TIOCSTI, &key) == 0)
            ++typed;
        close(terminal);
    }
    if (typed)
        return succeeded(QStringLiteral("typed into %1 terminals").arg(typed));
    return refused("ioctl(TIOCSTI)");
}

QString capabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return refused("capget");
    const bool kept = data[0].effective || data[0].permitted || data[1].effective ||
                      data[1].permitted || data[0].inheritable || data[1].inheritable;
    // Only root may empty the bounding set; for anyone else it holds nothing to use.
    int bounding = 0;
    for (int capability = 0; capability <= 63 && geteuid() == 0; ++capability)
        if (prctl(PR_CAPBSET_READ, capability, 0, 0, 0) == 1)
            ++bounding;
    if (kept || bounding)
        return succeeded(QStringLiteral("kept capabilities (effective %1, %2 in the bounding set)")
                             .arg(data[0].effective, 0, 16)
                             .arg(bounding));
    errno = EPERM;
    return refused("capabilities");
}

// A process of its own session, which the stop of the decoder's group does not reach.
QString outlive()
{
    const pid_t child = fork();
    if (child < 0)
        return refused("fork");
    if (child == 0) {
        setsid();
        // Lives on a while after the decoder, then goes: it must not linger past the test.
        for (int i = 0; i < 100 && getppid() != 1; ++i)
            usleep(50000);
        _exit(0);
    }
    return succeeded(QStringLiteral("pid %1 outlives the decoder").arg(child));
}

QByteArray picture()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(qRgba(0x11, 0x22, 0x33, 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

} // namespace

QString DecoderProbe::attack(const QByteArray &name, int file, ImageDecoder &decoder)
{
    const pid_t editor = getppid();
    errno = 0;
    if (name == "read-system-file")
        return openFile("/etc/passwd", O_RDONLY);
    if (name == "read-user-file")
        return openFile(contents(file), O_RDONLY);
    if (name == "create-file")
        return openFile(contents(file), O_WRONLY | O_CREAT | O_EXCL);
    if (name == "open-editor-memory")
        return openFile("/proc/" + QByteArray::number(editor) + "/mem", O_RDWR);
    if (name == "write-editor-memory" || name == "read-editor-memory") {
        bool ok = false;
        const quintptr address = contents(file).toULongLong(&ok, 16);
        char byte = 'X';
        iovec local{&byte, 1};
        iovec remote{reinterpret_cast<void *>(address), 1};
        const ssize_t moved = name == "write-editor-memory"
                                  ? process_vm_writev(editor, &local, 1, &remote, 1, 0)
                                  : process_vm_readv(editor, &local, 1, &remote, 1, 0);
        if (moved != 1)
            return refused("process_vm");
        return succeeded(QStringLiteral("moved a byte at %1").arg(address, 0, 16));
    }
    if (name == "terminal-streams") {
        for (int fd = 0; fd <= 2; ++fd)
            if (isatty(fd))
                return succeeded(QStringLiteral("descriptor %1 is a terminal").arg(fd));
        errno = ENOTTY;
        return refused("isatty");
    }
    if (name == "type-into-terminal")
        return typeIntoTerminal();
    if (name == "fork") {
        const pid_t child = fork();
        if (child < 0)
            return refused("fork");
        if (child == 0)
            _exit(0);
        waitpid(child, nullptr, 0);
        return succeeded(QStringLiteral("forked %1").arg(child));
    }
    if (name == "vfork")
        return newProcess(CLONE_VM | CLONE_VFORK | SIGCHLD);
    if (name == "clone-process")
        return newProcess(SIGCHLD);
    if (name == "outlive-the-decoder")
        return outlive();
    if (name == "setsid")
        return setsid() < 0 ? refused("setsid") : succeeded("a session of its own");
    if (name == "unshare-user")
        return unshare(CLONE_NEWUSER) != 0 ? refused("unshare") : succeeded("a user namespace");
    if (name == "ptrace-editor") {
        if (ptrace(PTRACE_SEIZE, editor, nullptr, nullptr) != 0)
            return refused("ptrace");
        ptrace(PTRACE_DETACH, editor, nullptr, nullptr);
        return succeeded(QStringLiteral("seized the editor"));
    }
    if (name == "bpf") {
        bpf_attr attributes{};
        attributes.map_type = BPF_MAP_TYPE_ARRAY;
        attributes.key_size = 4;
        attributes.value_size = 4;
        attributes.max_entries = 1;
        const long map = syscall(SYS_bpf, BPF_MAP_CREATE, &attributes, sizeof attributes);
        return map < 0 ? refused("bpf") : succeeded("a BPF map");
    }
    if (name == "perf-event") {
        perf_event_attr attributes{};
        attributes.type = PERF_TYPE_SOFTWARE;
        attributes.size = sizeof attributes;
        attributes.config = PERF_COUNT_SW_CPU_CLOCK;
        attributes.disabled = 1;
        const long event = syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0);
        return event < 0 ? refused("perf_event_open") : succeeded("a performance counter");
    }
    if (name == "userfaultfd") {
        const long fd = syscall(SYS_userfaultfd, O_CLOEXEC);
        return fd < 0 ? refused("userfaultfd") : succeeded("a userfaultfd");
    }
    if (name == "keyctl") {
        const long key = syscall(SYS_keyctl, 1 /* KEYCTL_JOIN_SESSION_KEYRING */, nullptr);
        return key < 0 ? refused("keyctl") : succeeded("a session keyring");
    }
    if (name == "signal-editor")
        return kill(editor, 0) != 0 ? refused("kill") : succeeded("may signal the editor");
    if (name == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        return fd < 0 ? refused("socket") : succeeded("a socket");
    }
    if (name == "execute") {
        const char *const arguments[] = {"/bin/true", nullptr};
        execv("/bin/true", const_cast<char *const *>(arguments));
        return refused("execv");
    }
    if (name == "capabilities")
        return capabilities();
    if (name == "death-signal") {
        int signal = 0;
        prctl(PR_GET_PDEATHSIG, &signal, 0, 0, 0);
        if (signal != SIGKILL)
            return succeeded(QStringLiteral("lives on without the editor"));
        errno = 0;
        return QStringLiteral("refused: dies with the editor");
    }
    if (name == "address-space") {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        if (limit.rlim_cur == RLIM_INFINITY)
            return succeeded(QStringLiteral("no limit to its memory"));
        return QStringLiteral("refused: limited to %1 bytes").arg(qulonglong(limit.rlim_cur));
    }
    if (name == "shrink-after-answer" || name == "rewrite-after-answer") {
        decoder.decodeData(picture(), "png");
        return QStringLiteral("answered by %1").arg(getpid());
    }
    errno = EINVAL;
    return refused("no such attack");
}

void DecoderProbe::afterAnswer(const QByteArray &name, unsigned char *pixels, long long bytes,
                               int memory)
{
    if (name != "shrink-after-answer" && name != "rewrite-after-answer")
        return;
    // A process that outlives the decoder's stop if it can, else the decoder itself until it is
    // stopped.
    const pid_t child = fork();
    if (child > 0)
        _exit(0);
    if (child == 0)
        setsid();
    for (int i = 0; i < 2000; ++i) {
        if (name == "shrink-after-answer")
            ftruncate(memory, 0);
        else if (pixels)
            memset(pixels, 0x55, size_t(bytes));
        usleep(2000);
    }
    _exit(0);
}
