// The media module's entry: its services, made the first time they are asked for.
#include "platform/host/media/host_audio_player.h"
#include "platform/host/media/host_media_player.h"
#include "platform/host/media/taglib_metadata_reader.h"
#include "platform/host/media_module.h"

extern "C" Q_DECL_EXPORT const ovinta::MediaModuleServices* ovintaMediaServices() {
    using namespace ovinta;
    static HostAudioPlayerService audio;
    static HostMediaPlayerService movies;
    static TagLibMetadataReader metadata;
    static const MediaModuleServices services{&audio, &movies, &metadata};
    return &services;
}
