// Fault signals. The handler runs on the faulting thread's alternate stack
// with every fault signal blocked, so a second fault inside it makes the
// kernel end the process at once; a watchdog alarm ends a handler that hangs.
// Either way, and after a finished report, the process dies of the fault's
// own signal, so a shell or a service manager sees the crash.
#include "PlatCrash.h"
#include "PlatCrashInternal.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

namespace plat {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];
// The handler walks the stack and reads debug information: it needs far more
// than the system's minimum.
constexpr size_t kAltStackSize = 256 * 1024;

struct sigaction gPrevious[kSignalCount];
bool gHavePrevious = false;
std::atomic<CrashFilter> gFilter{nullptr};
std::atomic<bool> gInstalled{false};
std::atomic<unsigned> gWatchdogSeconds{20};
// The system id of the thread writing the report; 0 before any fault.
std::atomic<int> gOwner{0};
std::atomic<int> gFaultSignal{0};
CrashInfo gInfo;

int SignalIndex(int sig)
{
    for (size_t i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig)
            return static_cast<int>(i);
    return -1;
}

[[noreturn]] void EndWithSignal(int sig)
{
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::syscall(SYS_tgkill, ::getpid(), static_cast<pid_t>(::syscall(SYS_gettid)), sig);
    // Only reached when the signal could not end the process.
    ::_exit(128 + sig);
}

void OnWatchdog(int)
{
    static const char text[] = "The crash handler took too long; ending the process.\n";
    ::write(STDERR_FILENO, text, sizeof text - 1);
    int sig = gFaultSignal.load();
    EndWithSignal(sig ? sig : SIGABRT);
}

void StartWatchdog()
{
    struct sigaction wd;
    std::memset(&wd, 0, sizeof wd);
    wd.sa_handler = OnWatchdog;
    sigemptyset(&wd.sa_mask);
    ::sigaction(SIGALRM, &wd, nullptr);
    // The faulting thread may have it blocked (some libraries block it in
    // their threads); the watchdog must be able to interrupt this handler.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::alarm(gWatchdogSeconds.load());
}

CrashDetail DetailOf(int sig, int code)
{
    switch (sig) {
    case SIGSEGV:
        return code == SEGV_ACCERR ? CrashDetail::AccessDenied : CrashDetail::NotMapped;
    case SIGBUS:
        return code == BUS_ADRALN ? CrashDetail::Misaligned : CrashDetail::NotMapped;
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? CrashDetail::PrivilegedOpcode : CrashDetail::IllegalOpcode;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return CrashDetail::IntDivide;
        case FPE_INTOVF: return CrashDetail::IntOverflow;
        case FPE_FLTDIV: return CrashDetail::FltDivide;
        case FPE_FLTOVF: return CrashDetail::FltOverflow;
        case FPE_FLTUND: return CrashDetail::FltUnderflow;
        case FPE_FLTRES: return CrashDetail::FltInexact;
        case FPE_FLTSUB: return CrashDetail::FltSubscript;
        default: return CrashDetail::FltInvalid;
        }
    case SIGTRAP:
        return code == TRAP_TRACE ? CrashDetail::Trace : CrashDetail::Breakpoint;
    default:
        return CrashDetail::None;
    }
}

CrashSignal KindOf(int sig)
{
    switch (sig) {
    case SIGSEGV: return CrashSignal::Segv;
    case SIGBUS: return CrashSignal::Bus;
    case SIGILL: return CrashSignal::Ill;
    case SIGFPE: return CrashSignal::Fpe;
    case SIGTRAP: return CrashSignal::Trap;
    default: return CrashSignal::Abort;
    }
}

void CaptureRegisters(const ucontext_t* uc, CrashRegisters& r)
{
    std::memset(&r, 0, sizeof r);
#if defined(__x86_64__)
    const greg_t* g = uc->uc_mcontext.gregs;
    r.rax = static_cast<uint64_t>(g[REG_RAX]);
    r.rbx = static_cast<uint64_t>(g[REG_RBX]);
    r.rcx = static_cast<uint64_t>(g[REG_RCX]);
    r.rdx = static_cast<uint64_t>(g[REG_RDX]);
    r.rsi = static_cast<uint64_t>(g[REG_RSI]);
    r.rdi = static_cast<uint64_t>(g[REG_RDI]);
    r.rbp = static_cast<uint64_t>(g[REG_RBP]);
    r.rsp = static_cast<uint64_t>(g[REG_RSP]);
    r.r8 = static_cast<uint64_t>(g[REG_R8]);
    r.r9 = static_cast<uint64_t>(g[REG_R9]);
    r.r10 = static_cast<uint64_t>(g[REG_R10]);
    r.r11 = static_cast<uint64_t>(g[REG_R11]);
    r.r12 = static_cast<uint64_t>(g[REG_R12]);
    r.r13 = static_cast<uint64_t>(g[REG_R13]);
    r.r14 = static_cast<uint64_t>(g[REG_R14]);
    r.r15 = static_cast<uint64_t>(g[REG_R15]);
    r.rip = static_cast<uint64_t>(g[REG_RIP]);
    r.eflags = static_cast<uint32_t>(g[REG_EFL]);
    const uint64_t csgsfs = static_cast<uint64_t>(g[REG_CSGSFS]);
    r.cs = static_cast<uint16_t>(csgsfs);
    r.gs = static_cast<uint16_t>(csgsfs >> 16);
    r.fs = static_cast<uint16_t>(csgsfs >> 32);
    // The kernel does not save these three: they are the same in the handler.
    uint16_t ds = 0, es = 0, ss = 0;
    asm volatile("mov %%ds, %0" : "=r"(ds));
    asm volatile("mov %%es, %0" : "=r"(es));
    asm volatile("mov %%ss, %0" : "=r"(ss));
    r.ds = ds;
    r.es = es;
    r.ss = ss;
    if (uc->uc_mcontext.fpregs) {
        static_assert(sizeof(*uc->uc_mcontext.fpregs) == sizeof r.fxsave);
        std::memcpy(r.fxsave, uc->uc_mcontext.fpregs, sizeof r.fxsave);
        r.mxcsr = uc->uc_mcontext.fpregs->mxcsr;
        r.hasFloat = true;
    }
#else
    (void)uc;
#endif
}

// --- Stack walk ---

struct cUnwindState
{
    CrashFrame raw[kCrashMaxFrames + 64];
    bool signalFrame[kCrashMaxFrames + 64];
    size_t count;
};

_Unwind_Reason_Code CollectFrame(struct _Unwind_Context* ctx, void* arg)
{
    auto* s = static_cast<cUnwindState*>(arg);
    if (s->count >= sizeof s->raw / sizeof s->raw[0])
        return _URC_END_OF_STACK;
    int beforeInsn = 0;
    const uintptr_t ip = _Unwind_GetIPInfo(ctx, &beforeInsn);
    if (ip == 0)
        return _URC_END_OF_STACK;
    s->raw[s->count] = {ip, static_cast<uintptr_t>(_Unwind_GetCFA(ctx))};
    s->signalFrame[s->count] = beforeInsn != 0;
    ++s->count;
    return _URC_NO_REASON;
}

cUnwindState gUnwind;

// Frame-pointer walk from the context, for when the unwinder cannot get
// through the signal frame.
void WalkFramePointers(CrashInfo& info)
{
    uintptr_t pc = info.regs.rip;
    uintptr_t fp = info.regs.rbp;
    info.frames[0] = {pc, 0};
    info.frameCount = 1;
    while (info.frameCount < kCrashMaxFrames && fp != 0 && fp % sizeof(uintptr_t) == 0) {
        uintptr_t pair[2];
        if (!CrashReadMemory(fp, pair, sizeof pair) || pair[1] == 0)
            break;
        info.frames[info.frameCount - 1].cfa = fp + 2 * sizeof(uintptr_t);
        info.frames[info.frameCount++] = {pair[1], 0};
        if (pair[0] <= fp)
            break;
        fp = pair[0];
    }
}

// The unwinder reads the instruction bytes at a frame's address when it finds
// no unwind table for it (to recognise a signal return), and a second fault
// inside this handler ends the process before any report. So it only
// starts from an address whose bytes can be read.
constexpr size_t kUnwinderPeek = 9;

bool UnwinderMayRead(uintptr_t pc)
{
    uint8_t bytes[kUnwinderPeek];
    return CrashReadMemory(pc, bytes, sizeof bytes);
}

// A fault that longjmps back here instead of ending the process: armed only
// while the unwinder runs.
sigjmp_buf gWalkEscape;
std::atomic<bool> gWalkGuarded{false};

// Runs the unwinder over the handler's own frames; the walk proper starts at
// the frame the context names. False when the unwinder faulted.
bool CollectFrames()
{
    gUnwind.count = 0;
    sigset_t faults;
    sigemptyset(&faults);
    sigaddset(&faults, SIGSEGV);
    sigaddset(&faults, SIGBUS);
    if (sigsetjmp(gWalkEscape, 1) != 0) {
        gWalkGuarded = false;
        return false;
    }
    gWalkGuarded = true;
    ::pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
    _Unwind_Backtrace(CollectFrame, &gUnwind);
    ::pthread_sigmask(SIG_BLOCK, &faults, nullptr);
    gWalkGuarded = false;
    return true;
}

// Copies the unwound frames from the one at `pc` (reached through the signal
// frame) on; false when no such frame was found.
bool TakeFramesFrom(CrashInfo& info, uintptr_t pc)
{
    size_t start = gUnwind.count;
    for (size_t i = 0; i < gUnwind.count; ++i) {
        if (gUnwind.raw[i].pc == pc && gUnwind.signalFrame[i]) {
            start = i;
            break;
        }
    }
    if (start == gUnwind.count)
        return false;
    for (size_t i = start; i < gUnwind.count && info.frameCount < kCrashMaxFrames; ++i)
        info.frames[info.frameCount++] = gUnwind.raw[i];
    return true;
}

void WalkStack(CrashInfo& info, ucontext_t* uc)
{
    info.frameCount = 0;
    const uintptr_t pc = info.regs.rip;
#if defined(__x86_64__)
    const bool jumpedAway = (info.execAccess && info.dataAddress == pc) || !UnwinderMayRead(pc);
    if (jumpedAway) {
        // A call or jump to an address that holds no code: the return address
        // at the stack pointer leads back into the caller. The walk goes on
        // from there, as if the bad call had returned.
        const uintptr_t sp = info.regs.rsp;
        uintptr_t ret = 0;
        if (!CrashReadMemory(sp, &ret, sizeof ret) || !UnwinderMayRead(ret - 1)) {
            WalkFramePointers(info);
            return;
        }
        greg_t* g = uc->uc_mcontext.gregs;
        const greg_t savedIp = g[REG_RIP], savedSp = g[REG_RSP];
        // One byte back: inside the call, so that the unwinder takes the
        // caller's unwind row even when the call ends its function.
        g[REG_RIP] = static_cast<greg_t>(ret - 1);
        g[REG_RSP] = static_cast<greg_t>(sp + sizeof ret);
        const bool walked = CollectFrames();
        g[REG_RIP] = savedIp;
        g[REG_RSP] = savedSp;
        info.frames[0] = {pc, sp + sizeof ret};
        info.frameCount = 1;
        if (!walked || !TakeFramesFrom(info, ret - 1)) {
            info.frames[1] = {ret, 0};
            info.frameCount = 2;
            return;
        }
        info.frames[1].pc = ret;
        return;
    }
#else
    (void)uc;
#endif
    if (!CollectFrames() || !TakeFramesFrom(info, pc))
        WalkFramePointers(info);
}

bool LooksLikeStackOverflow(const CrashInfo& info)
{
    if (info.signal != SIGSEGV)
        return false;
    const uintptr_t sp = info.regs.rsp;
    const uintptr_t a = info.dataAddress;
    const uintptr_t distance = a > sp ? a - sp : sp - a;
    uint8_t probe;
    return distance <= 64 * 1024 && !CrashReadMemory(a, &probe, 1);
}

void OnFault(int sig, siginfo_t* si, void* ucv)
{
    const int self = static_cast<int>(::syscall(SYS_gettid));
    int expected = 0;
    if (!gOwner.compare_exchange_strong(expected, self)) {
        if (expected == self && gWalkGuarded.load())
            siglongjmp(gWalkEscape, 1);
        if (expected == self)
            EndWithSignal(gFaultSignal.load() ? gFaultSignal.load() : sig);
        // Another thread is writing the report; the process ends with it
        // (or with its watchdog).
        for (;;)
            ::pause();
    }
    gFaultSignal = sig;
    StartWatchdog();

    auto* uc = static_cast<ucontext_t*>(ucv);
    CrashInfo& info = gInfo;
    info.signal = sig;
    info.kind = KindOf(sig);
    info.code = si ? si->si_code : 0;
    // Only a fault the kernel raised carries a meaningful sub-code.
    info.detail = si && si->si_code > 0 ? DetailOf(sig, si->si_code) : CrashDetail::None;
    if (sig == SIGTRAP && si && si->si_code == SI_KERNEL)
        info.detail = CrashDetail::Breakpoint; // int3
    info.threadId = static_cast<uint32_t>(self);
    CaptureRegisters(uc, info.regs);
    info.dataAddress = (sig == SIGSEGV || sig == SIGBUS) && si ? reinterpret_cast<uintptr_t>(si->si_addr) : 0;
#if defined(__x86_64__)
    if (sig == SIGSEGV) {
        const uint64_t err = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_ERR]);
        info.writeAccess = (err & 2) != 0;
        info.execAccess = (err & 16) != 0;
    }
#endif
    info.stackOverflow = LooksLikeStackOverflow(info);
    CrashFindStack(info.regs.rsp, info.stackLow, info.stackHigh);
    WalkStack(info, uc);

    const CrashFilter filter = gFilter.load();
    const int result = filter ? filter(&info) : 0;
    const int index = SignalIndex(sig);
    if (result == 0 && gHavePrevious && index >= 0) {
        const struct sigaction& prev = gPrevious[index];
        if (prev.sa_flags & SA_SIGINFO) {
            if (prev.sa_sigaction) {
                prev.sa_sigaction(sig, si, ucv);
            }
        } else if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN && prev.sa_handler) {
            prev.sa_handler(sig);
        }
    }
    EndWithSignal(sig);
}

// The main thread's alternate stack lives as long as the process.
void GiveThreadLastingAltStack()
{
    stack_t old;
    if (::sigaltstack(nullptr, &old) == 0 && !(old.ss_flags & SS_DISABLE) && old.ss_size >= kAltStackSize)
        return;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* mem = ::mmap(nullptr, kAltStackSize + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED)
        return;
    ::mprotect(mem, page, PROT_NONE); // an overflow of the handler faults at once
    stack_t ss{};
    ss.ss_sp = static_cast<char*>(mem) + page;
    ss.ss_size = kAltStackSize;
    ::sigaltstack(&ss, nullptr);
}

_Unwind_Reason_Code CountFrame(struct _Unwind_Context*, void* arg)
{
    ++*static_cast<int*>(arg);
    return _URC_NO_REASON;
}

} // namespace

bool InstallCrashHandler(CrashFilter filter)
{
    gFilter = filter;
    CrashPrepareHandlerState();
    // The unwinder sets itself up on first use; do that now, not in a crash.
    int frames = 0;
    _Unwind_Backtrace(CountFrame, &frames);
    GiveThreadLastingAltStack();

    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = OnFault;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals)
        sigaddset(&sa.sa_mask, sig);
    bool ok = true;
    for (size_t i = 0; i < kSignalCount; ++i) {
        struct sigaction* previous = gHavePrevious ? nullptr : &gPrevious[i];
        if (::sigaction(kSignals[i], &sa, previous) != 0)
            ok = false;
    }
    gHavePrevious = true;
    gInstalled = true;
    return ok;
}

void RemoveCrashHandler()
{
    if (!gHavePrevious)
        return;
    for (size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gHavePrevious = false;
    gInstalled = false;
    gFilter = nullptr;
}

bool IsCrashHandlerInstalled()
{
    return gInstalled.load();
}

void SetCrashWatchdogSeconds(unsigned seconds)
{
    gWatchdogSeconds = seconds == 0 ? 1 : seconds;
}

SignalStackScope::SignalStackScope()
{
    stack_t old;
    if (::sigaltstack(nullptr, &old) != 0)
        return;
    if (!(old.ss_flags & SS_DISABLE) && old.ss_size >= kAltStackSize)
        return;
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* mem = ::mmap(nullptr, kAltStackSize + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED)
        return;
    ::mprotect(mem, page, PROT_NONE);
    stack_t ss{};
    ss.ss_sp = static_cast<char*>(mem) + page;
    ss.ss_size = kAltStackSize;
    if (::sigaltstack(&ss, nullptr) != 0) {
        ::munmap(mem, kAltStackSize + page);
        return;
    }
    mStack = mem;
    mSize = kAltStackSize + page;
    mOldStack = old.ss_sp;
    mOldSize = old.ss_size;
    mOldFlags = old.ss_flags & SS_DISABLE;
}

SignalStackScope::~SignalStackScope()
{
    if (!mStack)
        return;
    stack_t old{};
    old.ss_sp = mOldStack;
    old.ss_size = mOldSize;
    old.ss_flags = mOldFlags;
    if (mOldFlags & SS_DISABLE) {
        old.ss_sp = nullptr;
        old.ss_size = 0;
    }
    ::sigaltstack(&old, nullptr);
    ::munmap(mStack, mSize);
}

uint32_t CrashProcessId()
{
    return static_cast<uint32_t>(::getpid());
}

uint32_t CrashCurrentThreadId()
{
    return static_cast<uint32_t>(::syscall(SYS_gettid));
}

} // namespace plat
