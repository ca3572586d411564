#pragma once
// System calls the kernel refuses from here on, as a file system that does
// not support them answers (a seccomp filter): for this process and every
// process it starts, the programs it runs included.
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace syscall_filter {

struct Refusal
{
    long call;
    int error;
    // Only these values of the argument (a command, as fcntl's); every call
    // when empty.
    std::vector<uint32_t> commands = {};
    // Only when the argument has all these bits set (flags, as open's);
    // every call when 0. Not with `commands`.
    uint32_t allOf = 0;
    // Which argument, from 0: the low half of it.
    unsigned argument = 1;
};

// False when the filter cannot be set (no seccomp here).
inline bool Refuse(const std::vector<Refusal>& refusals)
{
    std::vector<sock_filter> filter;
    for (const Refusal& r : refusals) {
        const uint32_t argument = uint32_t(offsetof(seccomp_data, args) + r.argument * sizeof(uint64_t) +
                                           (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? sizeof(uint32_t) : 0));
        const sock_filter refuse =
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (uint32_t(r.error) & SECCOMP_RET_DATA));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        // Past this refusal's own statements when the call is another.
        const size_t rest = r.allOf ? 4 : r.commands.empty() ? 1 : 1 + 2 * r.commands.size();
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(r.call), 0, uint8_t(rest)));
        if (r.allOf) {
            filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument));
            filter.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, r.allOf));
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, r.allOf, 0, 1));
            filter.push_back(refuse);
            continue;
        }
        if (r.commands.empty()) {
            filter.push_back(refuse);
            continue;
        }
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument));
        for (uint32_t command : r.commands) {
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, command, 0, 1));
            filter.push_back(refuse);
        }
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Every file lock fails with `error`, as on NFS without its lock service
// (ENOLCK): flock and fcntl's locks (lockf is one of them).
inline bool RefuseFileLocks(int error)
{
    return Refuse({{SYS_flock, error},
                   {SYS_fcntl, error, {F_GETLK, F_SETLK, F_SETLKW, F_OFD_GETLK, F_OFD_SETLK, F_OFD_SETLKW}}});
}

// Every open with all of `flags` set fails with `error`: a full disk
// (ENOSPC) for the files made so, the others opened as ever.
inline bool RefuseOpening(int error, uint32_t flags)
{
    return Refuse({
        {SYS_openat, error, {}, flags, 2},
#ifdef SYS_open
        {SYS_open, error, {}, flags, 1},
#endif
    });
}

} // namespace syscall_filter
