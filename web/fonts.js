// Puts the fonts the game draws its captions in (Noto Sans, DejaVu Sans as the fallback) into the
// game's file system at /fonts, from the site's fonts folder, before the game starts: the game
// hands them to the browser as web fonts itself, in whichever thread draws text.
'use strict';

(function () {
  const fonts = ['NotoSans-Regular.ttf', 'NotoSans-Bold.ttf', 'DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'];
  window.LexilinkPage.addStartStep('fonts', async (module, progress) => {
    module.FS.mkdirTree('/fonts');
    let loaded = 0;
    await Promise.all(fonts.map(async (name) => {
      let response;
      try {
        response = await fetch('fonts/' + name);
      } catch (error) {
        console.warn('[page] fonts/' + name + ': ' + error);
        return;
      }
      // One missing face is the game's to report, which falls back to the other font.
      if (!response.ok) return console.warn('[page] fonts/' + name + ': ' + response.status);
      module.FS.writeFile('/fonts/' + name, new Uint8Array(await response.arrayBuffer()));
      progress(++loaded / fonts.length, 'Loading the fonts…');
    }));
    // The game still starts, as on a desktop without the fonts: it says so in its log, and its
    // captions stay empty.
    if (loaded === 0) console.error('[page] None of the game\'s fonts could be downloaded from fonts/');
  }, 1);
})();
