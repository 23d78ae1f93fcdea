// Host errors in DOS terms.
#include "platform/dos/dos_errors.h"

#include <cerrno>

namespace qx::doserr {

std::uint16_t fromErrno(int err, std::uint16_t missing) {
    switch (err) {
    case 0: return 0;
    case ENOENT: return missing;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return kAccessDenied;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    case EROFS: return kWriteProtected;
    case EXDEV: return kNotSameDevice;
    case ENOMEM: return kNoMemory;
    case EIO: return kGeneralFailure;
    default: return kAccessDenied;
    }
}

} // namespace qx::doserr
