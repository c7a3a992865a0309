// The benchmark page's wait for the browser's next animation frame (--animation-frames):
// the day's loop hands the page's thread back and goes on when the frame comes.
mergeInto(LibraryManager.library, {
  bench_next_animation_frame: function () {
    return Asyncify.handleSleep((wakeUp) => requestAnimationFrame(() => wakeUp()));
  },
});
