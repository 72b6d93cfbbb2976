// The page's cameras, for engine/platform/web/BrowserCameraFeed.cpp: each feed is a
// getUserMedia stream played into a video element of its own, and each new video frame is
// read back through a canvas as upright RGB, scaled down to fit 1280 x 720 as a desktop
// camera's frames are. The browser asks the player for permission when a feed opens.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.cameras = (function () {
  const kMaxWidth = 1280;
  const kMaxHeight = 720;
  const kOpening = 0, kLive = 1, kFailed = 2;
  const feeds = new Map();
  let nextId = 1;
  let found = 0;

  function newFrameSeen(feed) {
    feed.fresh = true;
    if (feed.video.requestVideoFrameCallback) feed.video.requestVideoFrameCallback(() => newFrameSeen(feed));
  }

  function fit(width, height) {
    const scale = Math.min(1, kMaxWidth / Math.max(width, height), kMaxHeight / Math.min(width, height));
    return [Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale))];
  }

  return {
    // Counts the video inputs before the program starts (the list needs no permission).
    find() {
      if (!navigator.mediaDevices || !navigator.mediaDevices.enumerateDevices) return Promise.resolve();
      return navigator.mediaDevices.enumerateDevices()
        .then((devices) => { found = devices.filter((d) => d.kind === 'videoinput').length; })
        .catch((error) => console.warn('pixelcolor: cannot list the cameras: ' + error));
    },
    count() { return found; },

    // A feed on the camera facing that way ('environment' or 'user'); its id.
    open(facing) {
      const id = nextId++;
      const video = document.createElement('video');
      video.muted = true;
      video.playsInline = true;
      const feed = { video, stream: null, state: kOpening, fresh: false, canvas: null, closed: false };
      feeds.set(id, feed);
      navigator.mediaDevices.getUserMedia({
        audio: false,
        video: { facingMode: { ideal: facing }, width: { ideal: kMaxWidth }, height: { ideal: kMaxHeight } },
      }).then((stream) => {
        if (feed.closed) {
          stream.getTracks().forEach((track) => track.stop());
          return;
        }
        feed.stream = stream;
        video.srcObject = stream;
        return video.play().then(() => {
          feed.state = kLive;
          newFrameSeen(feed);
        });
      }).catch((error) => {
        feed.state = kFailed;
        console.warn('pixelcolor: the camera did not open: ' + error.name + ' ' + error.message);
      });
      return id;
    },

    state(id) {
      const feed = feeds.get(id);
      return feed ? feed.state : kFailed;
    },

    // The size of the frame the video shows now as (width << 16) | height, when it is one
    // not read yet; else 0.
    frameSize(id) {
      const feed = feeds.get(id);
      if (!feed || feed.state !== kLive || !feed.video.videoWidth) return 0;
      if (!feed.video.requestVideoFrameCallback && feed.video.currentTime !== feed.shownAt) {
        feed.shownAt = feed.video.currentTime;
        feed.fresh = true;
      }
      if (!feed.fresh) return 0;
      const [width, height] = fit(feed.video.videoWidth, feed.video.videoHeight);
      return (width << 16) | height;
    },

    // The frame frameSize told of, as rows of RGB from the top, into the program's memory.
    read(id, pointer, width, height) {
      const feed = feeds.get(id);
      if (!feed) return 0;
      feed.fresh = false;
      if (!feed.canvas) feed.canvas = document.createElement('canvas');
      const canvas = feed.canvas;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(feed.video, 0, 0, width, height);
      const rgba = context.getImageData(0, 0, width, height).data;
      const heap = HEAPU8;
      for (let from = 0, to = pointer; from < rgba.length; from += 4, to += 3) {
        heap[to] = rgba[from];
        heap[to + 1] = rgba[from + 1];
        heap[to + 2] = rgba[from + 2];
      }
      return 1;
    },

    close(id) {
      const feed = feeds.get(id);
      if (!feed) return;
      feeds.delete(id);
      feed.closed = true;
      if (feed.stream) feed.stream.getTracks().forEach((track) => track.stop());
      feed.video.srcObject = null;
    },
  };
})();

Module.preRun = [].concat(Module.preRun || [], () => {
  addRunDependency('cameras');
  Module.cameras.find().then(() => removeRunDependency('cameras'));
});
