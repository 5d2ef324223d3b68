#include "engine/audio/pcm_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace engine::audio {
namespace {

// The file: this header, then the samples as they sit in memory (16-bit, this machine's byte
// order; a file from a machine of the other order fails the checksum).
struct Header {
    std::array<char, 8> magic;
    uint64_t digest;
    uint64_t checksum;  // of the sample bytes
    uint32_t sample_rate_hz;
    uint32_t channels;
    uint64_t frames;
};
constexpr std::array<char, 8> kMagic = {'P', 'C', 'M', 'C', 'L', 'I', 'P', '1'};
// Longer than any clip the game makes (an hour of stereo at 96 kHz): a header claiming more is
// damage, not a clip, and would ask for an absurd allocation.
constexpr uint64_t kMaxSamples = uint64_t(3600) * 96000 * 2;

uint64_t Checksum(const std::vector<int16_t>& samples) {
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    for (size_t i = 0; i < samples.size() * sizeof(int16_t); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// The cache keeps to plain files in its own folder: it neither reads nor writes through a link.
std::string NotPlain(const std::filesystem::path& dir, const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(dir, ec))) {
        return dir.string() + " is a link, not a folder of its own";
    }
    const auto status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return file.string() + " is not a plain file";
    }
    return {};
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A new file under `temp`, made by this call and by no one before it. Whatever holds the name
// already (a temporary a crash left, or a link someone put there) is unlinked first rather than
// opened: writing through it would truncate a file that lives elsewhere, or under another name
// too. Null with errno set when the name can't be had.
File CreateFresh(const std::filesystem::path& temp) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            File f(::fdopen(fd, "wb"));
            if (!f) ::close(fd);
            return f;
        }
        if (errno != EEXIST || (::unlink(temp.c_str()) != 0 && errno != ENOENT)) return nullptr;
    }
    errno = EEXIST;
    return nullptr;
}

}  // namespace

std::filesystem::path PcmCache::FileFor(std::string_view name) const {
    return dir_ / (std::string(name) + ".pcm");
}

std::optional<PcmData> PcmCache::Load(std::string_view name, uint64_t digest) const {
    if (!Enabled() || !IsPlainName(name)) return std::nullopt;
    const std::filesystem::path path = FileFor(name);
    if (!NotPlain(dir_, path).empty()) return std::nullopt;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < sizeof(Header)) return std::nullopt;
    File f(std::fopen(path.c_str(), "rb"));
    Header h{};
    if (!f || std::fread(&h, sizeof h, 1, f.get()) != 1) return std::nullopt;
    if (h.magic != kMagic || h.digest != digest || (h.channels != 1 && h.channels != 2) ||
        h.sample_rate_hz < 1000 || h.sample_rate_hz > 192000 ||
        h.frames > kMaxSamples / h.channels ||
        size != sizeof(Header) + h.frames * h.channels * sizeof(int16_t)) {
        return std::nullopt;
    }
    PcmData pcm;
    pcm.sample_rate_hz = int(h.sample_rate_hz);
    pcm.channels = int(h.channels);
    pcm.samples.resize(size_t(h.frames * h.channels));
    if (std::fread(pcm.samples.data(), sizeof(int16_t), pcm.samples.size(), f.get()) !=
            pcm.samples.size() ||
        Checksum(pcm.samples) != h.checksum) {
        return std::nullopt;
    }
    return pcm;
}

bool PcmCache::Store(std::string_view name, uint64_t digest, const PcmData& pcm,
                     std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!Enabled()) return fail("no sound cache folder");
    if (!IsPlainName(name)) {
        // Appended: GCC 12 at -O3 raises a false -Wrestrict on "literal" + string.
        std::string reason = "\"";
        reason.append(name).append("\" is not a plain clip name");
        return fail(std::move(reason));
    }
    const std::filesystem::path path = FileFor(name);
    if (std::string why_not = NotPlain(dir_, path); !why_not.empty()) return fail(why_not);
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) return fail(dir_.string() + ": " + ec.message());
    Header h{};
    h.magic = kMagic;
    h.digest = digest;
    h.checksum = Checksum(pcm.samples);
    h.sample_rate_hz = uint32_t(pcm.sample_rate_hz);
    h.channels = uint32_t(pcm.channels);
    h.frames = pcm.Frames();
    // Written beside and renamed over: a crash mid-write leaves the old file or none, and a
    // file cut short by a full disk never takes the real name.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        File f = CreateFresh(temp);
        if (!f) return fail(temp.string() + ": " + std::strerror(errno));
        const bool written = std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
                             std::fwrite(pcm.samples.data(), sizeof(int16_t), pcm.samples.size(),
                                         f.get()) == pcm.samples.size() &&
                             std::fflush(f.get()) == 0;
        const int error = errno;
        if (std::fclose(f.release()) != 0 || !written) {
            std::filesystem::remove(temp, ec);
            return fail(temp.string() + ": " + std::strerror(written ? errno : error));
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        const std::string reason = path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return fail(reason);
    }
    return true;
}

}  // namespace engine::audio
