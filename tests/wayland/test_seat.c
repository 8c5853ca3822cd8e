/* A weston module that gives the compositor a seat with a keyboard and a pointer, as a desktop
 * has, driven by lines that a test writes to the FIFO named by ORVAN_TEST_SEAT:
 *
 *   key CODE 1|0      a key, by its Linux input code, pressed or released
 *   motion X Y        the pointer to (X, Y) in the compositor's coordinates
 *   button CODE 1|0   a pointer button, by its Linux input code, pressed or released
 *
 * Once the compositor runs, it writes a line to the descriptor numbered by ORVAN_TEST_SEAT_READY,
 * if any, and closes it. The headless backend has no input of its own; without a seat no client
 * gets the keyboard, and without the keyboard no client sees the clipboard. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <libweston/libweston.h>
#include <libweston/zalloc.h>
#include <wayland-server.h>

/* Exported by libweston 10, declared only in its internal headers. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec, const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
int weston_seat_init_pointer(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
		enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x, double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
		   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat *seat);

struct test_seat {
	struct weston_seat seat;
	int fd;
	char line[256];
	size_t used;
};

static void run_line(struct test_seat *s, const char *line)
{
	struct timespec now;
	unsigned code;
	int down;
	double x, y;

	weston_compositor_get_time(&now);
	if (sscanf(line, "key %u %d", &code, &down) == 2) {
		notify_key(&s->seat, &now, code,
			   down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
			   STATE_UPDATE_AUTOMATIC);
	} else if (sscanf(line, "motion %lf %lf", &x, &y) == 2) {
		notify_motion_absolute(&s->seat, &now, x, y);
		notify_pointer_frame(&s->seat);
	} else if (sscanf(line, "button %u %d", &code, &down) == 2) {
		notify_button(&s->seat, &now, (int32_t)code,
			      down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
		notify_pointer_frame(&s->seat);
	} else {
		weston_log("test seat: no such input: %s\n", line);
	}
}

static int readable(int fd, uint32_t mask, void *data)
{
	struct test_seat *s = data;
	ssize_t got;
	char *end;

	(void)mask;
	while ((got = read(fd, s->line + s->used, sizeof s->line - 1 - s->used)) > 0) {
		s->used += (size_t)got;
		s->line[s->used] = '\0';
		while ((end = strchr(s->line, '\n')) != NULL) {
			*end = '\0';
			run_line(s, s->line);
			s->used -= (size_t)(end + 1 - s->line);
			memmove(s->line, end + 1, s->used + 1);
		}
		/* A line too long for the buffer is no input. */
		if (s->used == sizeof s->line - 1)
			s->used = 0;
	}
	return 0;
}

static void announce_ready(void *data)
{
	const char *ready = getenv("ORVAN_TEST_SEAT_READY");
	int fd;

	(void)data;
	if (ready == NULL)
		return;
	fd = atoi(ready);
	if (write(fd, "ready\n", 6) != 6)
		weston_log("test seat: the ready line was not written\n");
	close(fd);
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
	const char *path = getenv("ORVAN_TEST_SEAT");
	struct wl_event_loop *loop;
	struct test_seat *s;

	(void)argc;
	(void)argv;
	if (path == NULL) {
		weston_log("test seat: ORVAN_TEST_SEAT names no FIFO\n");
		return -1;
	}
	s = zalloc(sizeof *s);
	if (s == NULL)
		return -1;
	/* Opened for writing too, so that the FIFO never reads as ended between two writers. */
	s->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
	if (s->fd < 0) {
		weston_log("test seat: cannot open %s\n", path);
		free(s);
		return -1;
	}
	weston_seat_init(&s->seat, compositor, "default");
	if (weston_seat_init_keyboard(&s->seat, NULL) < 0 || weston_seat_init_pointer(&s->seat) < 0) {
		weston_log("test seat: no keyboard or pointer\n");
		return -1;
	}
	loop = wl_display_get_event_loop(compositor->wl_display);
	wl_event_loop_add_fd(loop, s->fd, WL_EVENT_READABLE, readable, s);
	wl_event_loop_add_idle(loop, announce_ready, NULL);
	return 0;
}
