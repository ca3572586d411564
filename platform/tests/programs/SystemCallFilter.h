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
    // Only these values of the second argument (a command, as fcntl's);
    // every call when empty.
    std::vector<uint32_t> commands = {};
};

// False when the filter cannot be set (no seccomp here).
inline bool Refuse(const std::vector<Refusal>& refusals)
{
    // The low half of the second argument.
    const uint32_t second = offsetof(seccomp_data, args) + sizeof(uint64_t) +
                            (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? sizeof(uint32_t) : 0);
    std::vector<sock_filter> filter;
    for (const Refusal& r : refusals) {
        const sock_filter refuse =
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (uint32_t(r.error) & SECCOMP_RET_DATA));
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        // Past this refusal's own statements when the call is another.
        const size_t rest = r.commands.empty() ? 1 : 1 + 2 * r.commands.size();
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(r.call), 0, uint8_t(rest)));
        if (r.commands.empty()) {
            filter.push_back(refuse);
            continue;
        }
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, second));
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

} // namespace syscall_filter
