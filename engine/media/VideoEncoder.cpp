#include "engine/media/VideoEncoder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/media/PictureConversion.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// The disk-full wording also covers a reached byte limit, which WritePacket reports with the same
// code.
std::string AvError(int code) {
    if (code == AVERROR(ENOSPC)) return "the disk is full";
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

constexpr int kIoBufferSize = 1 << 16;

}  // namespace

struct VideoEncoder::Impl {
    VideoEncoderSettings settings;
    std::filesystem::path path;
    FILE* file = nullptr;
    // Also the file offset of the next write, since the output only ever goes forward.
    int64_t written = 0;
    // The end of the last complete fragment: what a failure truncates back to.
    int64_t goodSize = 0;
    // Negative means no limit.
    int64_t byteLimit = -1;
    // Set by WritePacket and kept, because the code a library call returns later may say less
    // about the cause.
    int ioError = 0;
    bool failed = false;
    // The second of picture time last given a key frame; -1 makes the first picture one.
    int64_t lastKeySecond = -1;

    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* videoFrame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<float> pendingAudio;  // interleaved, less than one encoder frame
    // Timestamp of the next sound frame, counted in samples because the codec's time base is 1 /
    // sampleRate.
    int64_t audioPts = 0;
    // -1 before the first picture, so that index 0 is accepted.
    int64_t lastVideoPts = -1;

    // Top-level boxes of the bytes written so far: a fragment is complete at the end of its
    // media data box ("mdat"), which is where a failure cuts the file back to.
    uint8_t boxHeader[16] = {};
    // Kept between calls, as a header may be split across two writes.
    int boxHeaderBytes = 0;
    int64_t boxEnd = 0;  // offset where the current box ends; 0 before the first
    bool boxIsMediaData = false;

    // Walks freshly written bytes, where start is the file offset of data[0], by turns gathering a
    // header and skipping a body. A header at offset 0 with size 24 sets boxEnd to 24; bytes 8 to
    // 23 are skipped and byte 24 begins the next header.
    void TrackBoxes(const uint8_t* data, int64_t size, int64_t start) {
        int64_t at = 0;
        while (at < size) {
            const int64_t offset = start + at;
            if (offset < boxEnd) {
                // Skips to the end of the box or of this data, whichever comes first. goodSize
                // moves only when the last byte of an "mdat" box has been written.
                at += std::min<int64_t>(boxEnd - offset, size - at);
                if (start + at == boxEnd && boxIsMediaData) goodSize = boxEnd;
                continue;
            }
            // A box header: 8 bytes, or 16 with a 64-bit size.
            boxHeader[boxHeaderBytes++] = data[at++];
            if (boxHeaderBytes < 8) continue;
            // The size is big-endian and counts the header itself.
            uint64_t boxSize = (uint64_t{boxHeader[0]} << 24) | (uint64_t{boxHeader[1]} << 16) |
                               (uint64_t{boxHeader[2]} << 8) | uint64_t{boxHeader[3]};
            // A size of 1 means the real one follows the type as 64 bits, so gathering goes on to
            // 16 bytes.
            if (boxSize == 1) {
                if (boxHeaderBytes < 16) continue;
                boxSize = 0;
                for (int i = 8; i < 16; ++i) boxSize = (boxSize << 8) | boxHeader[i];
            }
            // Worked out from the file offset, since the header may have begun in an earlier call.
            const int64_t boxStart = start + at - boxHeaderBytes;
            boxIsMediaData = std::memcmp(boxHeader + 4, "mdat", 4) == 0;
            // A box without a size runs to the end of the file: nothing after it is tracked.
            boxEnd = boxSize == 0 ? INT64_MAX : boxStart + static_cast<int64_t>(boxSize);
            boxHeaderBytes = 0;
            // A box that is nothing but its header ends here and never reaches the skipping branch
            // above.
            if (start + at == boxEnd && boxIsMediaData) goodSize = boxEnd;
        }
    }

    // Called by the AVIO context when its buffer fills or is flushed. Returns the full size, or a
    // negative error if fewer bytes were stored.
    static int WritePacket(void* opaque, uint8_t* data, int size) {
        auto* self = static_cast<Impl*>(opaque);
        int64_t allowed = size;
        // With a limit of 1000, 900 bytes written and 300 offered, 100 are stored and the call
        // then reports a full disk.
        if (self->byteLimit >= 0)
            allowed = std::clamp<int64_t>(self->byteLimit - self->written, 0, size);
        const size_t done =
            allowed > 0 ? std::fwrite(data, 1, static_cast<size_t>(allowed), self->file) : 0;
        // Must run before written advances, because it needs the offset of the first byte. It sees
        // only the bytes that fwrite accepted.
        self->TrackBoxes(data, static_cast<int64_t>(done), self->written);
        self->written += static_cast<int64_t>(done);
        if (static_cast<int64_t>(done) < size) {
            // EIO stands in when errno is 0, so that a short write cannot pass as no error.
            self->ioError = allowed < size ? AVERROR(ENOSPC) : AVERROR(errno ? errno : EIO);
            return self->ioError;
        }
        return size;
    }

    // Marks the recording as failed and puts the reason in error, preferring a stored write error
    // to the caller's code. Always returns false, so callers can return its result directly.
    bool Fail(std::string& error, const std::string& what, int code) {
        failed = true;
        error = what + ": " + AvError(ioError ? ioError : code);
        return false;
    }

    // Writes one encoded packet; the muxer interleaves the two streams and starts a fragment
    // at each video key frame.
    bool Write(AVCodecContext* codec, AVStream* stream, std::string& error) {
        // Without a duration the file gives the last picture as long as the gap before it,
        // which sparse pictures (a busy machine) make far longer than a frame.
        if (codec == video && packet->duration == 0) packet->duration = 1;
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        const int rc = av_interleaved_write_frame(format, packet);
        if (rc < 0 || io->error || ioError) return Fail(error, "writing the video", rc);
        return true;
    }

    // One frame may yield no packet or several. EAGAIN (the encoder wants more input) and EOF
    // (flushing is done) are the two normal ways out.
    bool Drain(AVCodecContext* codec, AVStream* stream, std::string& error) {
        while (true) {
            const int rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return Fail(error, "encoding", rc);
            const bool ok = Write(codec, stream, error);
            av_packet_unref(packet);
            if (!ok) return false;
        }
    }

    // A null frame starts the flush: the encoder then gives up the packets it still holds.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
        const int rc = avcodec_send_frame(codec, frame);
        if (rc < 0 && rc != AVERROR_EOF) return Fail(error, "encoding", rc);
        return Drain(codec, stream, error);
    }

    // The converted picture in videoFrame, shown from frameIndex on; every second of video starts
    // with a key frame, where a fragment begins.
    bool EncodePicture(int64_t frameIndex, std::string& error) {
        videoFrame->pts = frameIndex;
        const int64_t second = frameIndex / settings.framesPerSecond;
        videoFrame->pict_type = second != lastKeySecond ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        lastKeySecond = second;
        lastVideoPts = frameIndex;
        return Encode(video, videoStream, videoFrame, error);
    }

    AVCodecContext* OpenVideo(std::string& error) {
        // libx264 is tried first because the private options set below are meant for it. Their
        // results are ignored, so another H.264 encoder that lacks them can still open.
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) {
            error = "no H.264 encoder in this libavcodec";
            return nullptr;
        }
        AVCodecContext* c = avcodec_alloc_context3(codec);
        c->width = settings.width;
        c->height = settings.height;
        // One tick is one picture slot, which lets WriteVideo use frameIndex as the timestamp: at
        // 30 per second, index 45 is 1.5 s.
        c->time_base = {1, settings.framesPerSecond};
        c->framerate = {settings.framesPerSecond, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->bit_rate = settings.videoBitRate;
        // Key frames come every second of the pictures' time (WriteVideo asks for them), so the
        // fragments, and what a cut-off file keeps, are seconds however sparse the pictures.
        c->gop_size = settings.framesPerSecond * 10;
        // Without B-frames packets come out in display order and none waits for a later picture.
        c->max_b_frames = 0;
        // MP4 holds the codec's parameter sets in its header, not in the stream. The flag has to
        // be set before avcodec_open2 to have an effect.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // The encoder shares the cores with the renderer (a software one on many machines): the
        // fastest preset, on one thread, leaves the frames their time; the bit rate pays.
        c->thread_count = 1;
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        // Scene-cut detection would add key frames of its own, and each of those would start
        // another fragment.
        av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);
        av_opt_set(c->priv_data, "forced-idr", "1", 0);
        const int rc = avcodec_open2(c, codec, nullptr);
        if (rc < 0) {
            error = "cannot open the H.264 encoder: " + AvError(rc);
            // Also sets c to null, which Open takes as the sign of failure.
            avcodec_free_context(&c);
        }
        return c;
    }

    AVCodecContext* OpenAudio(std::string& error) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) {
            error = "no AAC encoder in this libavcodec";
            return nullptr;
        }
        AVCodecContext* c = avcodec_alloc_context3(codec);
        // Planar float: one plane per channel, which is why WriteAudio separates the interleaved
        // samples.
        c->sample_fmt = AV_SAMPLE_FMT_FLTP;
        c->sample_rate = settings.sampleRate;
        av_channel_layout_default(&c->ch_layout, settings.channels);
        c->bit_rate = 128000;
        c->time_base = {1, settings.sampleRate};
        if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int rc = avcodec_open2(c, codec, nullptr);
        if (rc < 0) {
            error = "cannot open the AAC encoder: " + AvError(rc);
            avcodec_free_context(&c);
        }
        return c;
    }

    // Works at whatever stage Open gave up, since pointers not yet set are null and are skipped or
    // accepted as such. Clearing format is what makes isOpen false again.
    void Release() {
        if (scaler) sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&videoFrame);
        av_frame_free(&audioFrame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) avformat_free_context(format);
        format = nullptr;
        if (io) {
            // Freed through the context because the library may have replaced the buffer Open
            // allocated, and avio_context_free does not free it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (file) std::fclose(file);
        file = nullptr;
    }
};

VideoEncoder::VideoEncoder() : impl_(std::make_unique<Impl>()) {}

VideoEncoder::~VideoEncoder() {
    if (isOpen()) {
        std::string ignored;
        Close(ignored);
    }
}

// Stays true after a failed write: the file is open until Close has run.
bool VideoEncoder::isOpen() const {
    return impl_->format != nullptr;
}

// Open does not reset the limit; set it beforehand if the header is to count against it.
void VideoEncoder::SetByteLimit(int64_t bytes) {
    impl_->byteLimit = bytes;
}

// The last picture counts with its own duration: index 59 at 30 per second gives 60 / 30 = 2
// seconds.
double VideoEncoder::videoSeconds() const {
    return impl_->lastVideoPts < 0
               ? 0.0
               : static_cast<double>(impl_->lastVideoPts + 1) / impl_->settings.framesPerSecond;
}

bool VideoEncoder::Open(const std::filesystem::path& path, const VideoEncoderSettings& settings,
                        std::string& error) {
    Impl& m = *impl_;
    if (isOpen()) {
        error = "already recording";
        return false;
    }
    m.settings = settings;
    // 4:2:0 colour is halved in both directions, so the sizes must be even: 1281 becomes 1280, and
    // 1 is raised to 2.
    m.settings.width = std::max(2, settings.width & ~1);
    m.settings.height = std::max(2, settings.height & ~1);
    m.path = path;
    // Everything left from an earlier recording is reset, so one encoder can write several files
    // in turn.
    m.written = m.goodSize = 0;
    m.ioError = 0;
    m.failed = false;
    m.lastKeySecond = -1;
    m.boxHeaderBytes = 0;
    m.boxEnd = 0;
    m.boxIsMediaData = false;
    m.audioPts = 0;
    m.lastVideoPts = -1;
    m.pendingAudio.clear();

    // The libraries' own chatter (encoder statistics) stays out of the app's output.
    av_log_set_level(AV_LOG_ERROR);
    m.file = std::fopen(path.c_str(), "wb");
    if (!m.file) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // For failures once the file exists: closes it, then deletes it, so a failed Open leaves no
    // stub behind.
    const auto fail = [&](const std::string& why) {
        error = why;
        m.Release();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    };
    if (avformat_alloc_output_context2(&m.format, nullptr, "mp4", nullptr) < 0 || !m.format)
        return fail("no MP4 writer in this libavformat");
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    // There is no seek callback, so the muxer cannot go back and patch earlier bytes; the
    // fragmented layout chosen below does not need that.
    m.io = avio_alloc_context(buffer, kIoBufferSize, 1, &m, nullptr, &Impl::WritePacket, nullptr);
    if (!m.io) {
        // Until a context has taken the buffer, Release cannot reach it.
        av_free(buffer);
        return fail("out of memory");
    }
    m.format->pb = m.io;
    // Tells libavformat that pb belongs to the caller and is not to be closed by it.
    m.format->flags |= AVFMT_FLAG_CUSTOM_IO;

    std::string why;
    m.video = m.OpenVideo(why);
    if (!m.video) return fail(why);
    m.audio = m.OpenAudio(why);
    if (!m.audio) return fail(why);
    m.videoStream = avformat_new_stream(m.format, nullptr);
    m.audioStream = avformat_new_stream(m.format, nullptr);
    if (!m.videoStream || !m.audioStream) return fail("out of memory");
    m.videoStream->time_base = m.video->time_base;
    m.audioStream->time_base = m.audio->time_base;
    avcodec_parameters_from_context(m.videoStream->codecpar, m.video);
    avcodec_parameters_from_context(m.audioStream->codecpar, m.audio);

    m.videoFrame = av_frame_alloc();
    m.audioFrame = av_frame_alloc();
    m.packet = av_packet_alloc();
    m.videoFrame->format = m.video->pix_fmt;
    m.videoFrame->width = m.video->width;
    m.videoFrame->height = m.video->height;
    m.audioFrame->format = m.audio->sample_fmt;
    // A frame_size of 0 means the encoder takes any number of samples; 1024 is then the chunk.
    m.audioFrame->nb_samples = m.audio->frame_size > 0 ? m.audio->frame_size : 1024;
    av_channel_layout_copy(&m.audioFrame->ch_layout, &m.audio->ch_layout);
    m.audioFrame->sample_rate = m.audio->sample_rate;
    if (av_frame_get_buffer(m.videoFrame, 0) < 0 || av_frame_get_buffer(m.audioFrame, 0) < 0)
        return fail("out of memory");

    AVDictionary* options = nullptr;
    // Writes an index without samples up front and starts a fragment at each video key frame, so
    // the file can be read without its trailer.
    av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    const int rc = avformat_write_header(m.format, &options);
    av_dict_free(&options);
    if (rc < 0 || m.ioError)
        return fail("cannot start the file: " + AvError(m.ioError ? m.ioError : rc));
    // Pushes the header through WritePacket now, so that written includes it when goodSize is
    // taken.
    avio_flush(m.io);
    if (m.ioError) return fail("cannot start the file: " + AvError(m.ioError));
    // A file of no fragment yet still opens (as an empty video).
    m.goodSize = m.written;
    // The sound encoder's first packet starts its priming samples early; begun at their length
    // the sound never has a time before the picture's first, which the fragmented file cannot
    // hold.
    m.audioPts = m.audio->initial_padding;
    return true;
}

bool VideoEncoder::WriteVideo(const uint8_t* rgba, int width, int height, int64_t frameIndex,
                              std::string& error) {
    return WriteVideo(rgba, width, height, PixelOrder::Rgba, frameIndex, error);
}

bool VideoEncoder::WriteVideo(const uint8_t* pixels, int width, int height, PixelOrder order,
                              int64_t frameIndex, std::string& error) {
    Impl& m = *impl_;
    if (!isOpen() || m.failed) {
        error = "not recording";
        return false;
    }
    if (frameIndex <= m.lastVideoPts || width <= 0 || height <= 0) return true;
    if (av_frame_make_writable(m.videoFrame) < 0)
        return m.Fail(error, "converting the picture", AVERROR(ENOMEM));
    AVFrame* f = m.videoFrame;
    if (width == f->width && height == f->height) {
        BottomUpToYuv420(
            pixels, order, width, height,
            {f->data[0], f->linesize[0], f->data[1], f->linesize[1], f->data[2], f->linesize[2]});
        return m.EncodePicture(frameIndex, error);
    }
    // Twice the video's size (give or take an odd column or row): halved in the conversion.
    if (((width / 2) & ~1) == f->width && ((height / 2) & ~1) == f->height) {
        BottomUpToYuv420Halved(
            pixels, order, width, height,
            {f->data[0], f->linesize[0], f->data[1], f->linesize[1], f->data[2], f->linesize[2]});
        return m.EncodePicture(frameIndex, error);
    }
    // Another size (the window changed while recording) is scaled to the video's.
    m.scaler = sws_getCachedContext(m.scaler, width, height,
                                    order == PixelOrder::Bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA,
                                    m.video->width, m.video->height, AV_PIX_FMT_YUV420P,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) return m.Fail(error, "converting the picture", AVERROR(EINVAL));
    // GL's rows come bottom first: start at the last row and step backwards.
    const int stride = width * 4;
    const uint8_t* top = pixels + static_cast<ptrdiff_t>(height - 1) * stride;
    const int negative = -stride;
    sws_scale(m.scaler, &top, &negative, 0, height, m.videoFrame->data, m.videoFrame->linesize);
    return m.EncodePicture(frameIndex, error);
}

bool VideoEncoder::RepeatLastPicture(int64_t frameIndex, std::string& error) {
    Impl& m = *impl_;
    if (!isOpen() || m.failed) {
        error = "not recording";
        return false;
    }
    if (m.lastVideoPts < 0 || frameIndex <= m.lastVideoPts) return true;
    // The encoder copied the converted picture when it took it, so the frame still holds it.
    if (av_frame_make_writable(m.videoFrame) < 0)
        return m.Fail(error, "converting the picture", AVERROR(ENOMEM));
    return m.EncodePicture(frameIndex, error);
}

// Accepts any number of frames and encodes only whole chunks, keeping the rest for the next call.
// With chunks of 1024, 4800 frames make four chunks and leave 704 pending.
bool VideoEncoder::WriteAudio(const float* interleaved, int frames, std::string& error) {
    Impl& m = *impl_;
    if (!isOpen() || m.failed) {
        error = "not recording";
        return false;
    }
    const int channels = m.settings.channels;
    m.pendingAudio.insert(m.pendingAudio.end(), interleaved,
                          interleaved + static_cast<ptrdiff_t>(frames) * channels);
    const int chunk = m.audioFrame->nb_samples;
    // Counts floats already encoded; they are erased once after the loop, not moved down for every
    // chunk.
    size_t used = 0;
    while (m.pendingAudio.size() - used >= static_cast<size_t>(chunk * channels)) {
        if (av_frame_make_writable(m.audioFrame) < 0)
            return m.Fail(error, "encoding the sound", AVERROR(ENOMEM));
        for (int ch = 0; ch < channels; ++ch) {
            auto* plane = reinterpret_cast<float*>(m.audioFrame->data[ch]);
            for (int i = 0; i < chunk; ++i)
                plane[i] = m.pendingAudio[used + static_cast<size_t>(i * channels + ch)];
        }
        used += static_cast<size_t>(chunk * channels);
        m.audioFrame->pts = m.audioPts;
        m.audioPts += chunk;
        if (!m.Encode(m.audio, m.audioStream, m.audioFrame, error)) return false;
    }
    m.pendingAudio.erase(m.pendingAudio.begin(),
                         m.pendingAudio.begin() + static_cast<ptrdiff_t>(used));
    return true;
}

bool VideoEncoder::Close(std::string& error) {
    Impl& m = *impl_;
    if (!isOpen()) {
        error = "not recording";
        return false;
    }
    if (!m.failed) {
        std::string why;
        // The null frames flush both encoders; this must come before the trailer, after which the
        // muxer takes no more packets.
        bool ok = m.Encode(m.video, m.videoStream, nullptr, why) &&
                  m.Encode(m.audio, m.audioStream, nullptr, why);
        if (ok) {
            const int rc = av_write_trailer(m.format);
            // Errors are checked after the flush, since the trailer's last bytes may reach
            // WritePacket only here.
            avio_flush(m.io);
            if (rc < 0 || m.io->error || m.ioError) ok = m.Fail(why, "finishing the file", rc);
        }
        if (!ok) error = why;
    }
    // Read after the finishing steps, so a failure in them also leads to the cut below.
    const bool complete = !m.failed;
    if (!complete) {
        // Keep every whole fragment; a half-written one would spoil the end of the file.
        std::fflush(m.file);
        // ftruncate works beneath stdio, hence the fflush first: bytes still buffered would
        // otherwise be written behind the cut when the file is closed.
        if (ftruncate(fileno(m.file), static_cast<off_t>(m.goodSize)) != 0 && error.empty())
            error = std::string("cannot shorten the file: ") + std::strerror(errno);
    } else if (std::fflush(m.file) != 0 || std::ferror(m.file)) {
        // Bytes that fwrite accepted may have waited in stdio's buffer, so a full disk can first
        // show here.
        error = std::string("finishing the file: ") + std::strerror(errno);
    }
    m.Release();
    return complete && error.empty();
}

}  // namespace engine
