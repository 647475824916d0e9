// Lock rules written where the compiler can check them: Clang's thread-safety
// analysis (-Wthread-safety) reports a member read or written without the
// lock that guards it, and a function called without (or with) a lock it
// needs taken (or not). Other compilers see nothing.
#pragma once

#if defined(__clang__)
#define OBLEG_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define OBLEG_THREAD_ANNOTATION(x)
#endif

// A type that is a lock.
#define CAPABILITY(name) OBLEG_THREAD_ANNOTATION(capability(name))
// An object that holds a lock from its construction to its end.
#define SCOPED_CAPABILITY OBLEG_THREAD_ANNOTATION(scoped_lockable)
// A member read and written only with the lock held.
#define GUARDED_BY(lock) OBLEG_THREAD_ANNOTATION(guarded_by(lock))
// A pointer member whose pointee is read and written only with the lock held.
#define PT_GUARDED_BY(lock) OBLEG_THREAD_ANNOTATION(pt_guarded_by(lock))
// A function called with the lock held, which it keeps.
#define REQUIRES(...) OBLEG_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// A function that takes the lock itself: called without it.
#define EXCLUDES(...) OBLEG_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
// A function that takes the lock (the object's own, when none is named) ...
#define ACQUIRE(...) OBLEG_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
// ... and one that gives it back.
#define RELEASE(...) OBLEG_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
