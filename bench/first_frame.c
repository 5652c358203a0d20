/* Preloaded into a program under measurement: notes when it first puts a
 * painted frame on the X server (Qt's xcb backing store flushes with
 * xcb_shm_put_image onto the window when shared memory works, else with
 * xcb_put_image and xcb_copy_area), as microseconds since the epoch, in the
 * file named by FIRST_FRAME_FILE. The calls themselves are passed on
 * unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/xcb.h>

/* Only the first call from any of the three wrappers writes anything; the flag is set before the
   clock is read or the file is opened, so a missing variable or an unopenable file still ends all
   later attempts. */
static void note_first_frame(const char* how, unsigned width, unsigned height)
{
    static int noted;
    if (noted)
        return;
    noted = 1;
    struct timespec now;
    /* The wall clock is read rather than a monotonic one, so the number can be compared with times
       the measuring side takes from the epoch. */
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = getenv("FIRST_FRAME_FILE");
    /* With FIRST_FRAME_FILE unset or the file not openable, nothing is written and the drawing
       call still goes through; "w" empties any earlier contents. */
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        /* One line, "<microseconds> <how> <width>x<height>": 12 s and 3,500,000 ns give 12003500.
           Widening tv_sec before multiplying keeps the product from overflowing where time_t is 32
           bits. */
        fprintf(out, "%lld %s %ux%u\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000, how,
                width, height);
        fclose(out);
    }
}

/* The libraries are dlopen'ed by Qt's platform plugin, out of RTLD_NEXT's
 * reach, so the real function is looked up in the library already loaded. */
static void* real_function(const char* library, const char* name)
{
    /* RTLD_NOLOAD returns a handle only when the library is already loaded and never loads it, so
       dlsym looks inside that library rather than finding this wrapper. */
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void* f = handle ? dlsym(handle, name) : NULL;
    /* RTLD_NEXT is the fallback when the library is not loaded under that name. */
    if (!f)
        f = dlsym(RTLD_NEXT, name);
    /* Without the real function the wrapper has nothing to pass the call to, so the program stops
       rather than drawing nothing. */
    if (!f) {
        fprintf(stderr, "first_frame: %s not found\n", name);
        abort();
    }
    return f;
}

/* Expands to statements inside a wrapper's body: each wrapper gets its own static pointer, looked
   up on its first call and reused after that. */
#define REAL(library, name, type)                                                                  \
    static type real;                                                                              \
    if (!real)                                                                                     \
    real = (type)real_function(library, name)

/* Must match xcb_shm_put_image argument for argument, since every call is forwarded through a
   pointer of this type. */
typedef xcb_void_cookie_t (*shm_put_image_fn)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t,
                                              uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                              uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                                              uint32_t, uint32_t);

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset)
{
    REAL("libxcb-shm.so.0", "xcb_shm_put_image", shm_put_image_fn);
    /* The size noted is the part of the shared image drawn (src_width x src_height), not the whole
       image (total_width x total_height). */
    note_first_frame("shm_put_image", src_width, src_height);
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
                dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

typedef xcb_void_cookie_t (*put_image_fn)(xcb_connection_t*, uint8_t, xcb_drawable_t,
                                          xcb_gcontext_t, uint16_t, uint16_t, int16_t, int16_t,
                                          uint8_t, uint8_t, uint32_t, const uint8_t*);

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data)
{
    REAL("libxcb.so.1", "xcb_put_image", put_image_fn);
    note_first_frame("put_image", width, height);
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
                data);
}

typedef xcb_void_cookie_t (*copy_area_fn)(xcb_connection_t*, xcb_drawable_t, xcb_drawable_t,
                                          xcb_gcontext_t, int16_t, int16_t, int16_t, int16_t,
                                          uint16_t, uint16_t);

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst,
                                xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x,
                                int16_t dst_y, uint16_t width, uint16_t height)
{
    REAL("libxcb.so.1", "xcb_copy_area", copy_area_fn);
    note_first_frame("copy_area", width, height);
    return real(c, src, dst, gc, src_x, src_y, dst_x, dst_y, width, height);
}
