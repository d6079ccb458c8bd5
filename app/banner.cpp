/*
 * Shares one picture through a function-local static; a pointer already handed out keeps the
 * picture alive after ReleaseBanner.
 */
#include "app/banner.h"

namespace {

constexpr int kBannerPictureId = 168;

std::shared_ptr<const fw::Picture>& Cache() {
    static std::shared_ptr<const fw::Picture> picture;
    return picture;
}

}  // namespace

std::shared_ptr<const fw::Picture> afi() {
    auto& cache = Cache();
    if (!cache) cache = fw::LoadPictureResource(kBannerPictureId);
    return cache;
}

void ReleaseBanner() {
    Cache().reset();
}
