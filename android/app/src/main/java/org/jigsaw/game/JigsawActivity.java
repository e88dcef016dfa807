package org.jigsaw.game;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL2's activity running the same main() as on desktop, with the data folder in
 * the app's internal storage and the generated content unpacked from the APK's assets next to it.
 */
public class JigsawActivity extends SDLActivity {
    private String contentDir;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL starts main(): the game reads the content with plain file paths.
        contentDir = new ContentUnpacker(this).unpack();
        ReviewBridge.attach(this);
        AdsBridge.attach(this);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected String[] getLibraries() {
        // SDL2 is shared (its Java side binds to it); SDL2_ttf, _image, _mixer, SQLite, TurboJPEG and
        // curl are linked statically into libmain.so.
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        // The data folder is the internal storage path (what SDL_AndroidGetInternalStoragePath
        // returns), so saves survive updates and are removed with the app.
        return new String[] {
            "--data-dir", getFilesDir().getAbsolutePath(),
            "--content-dir", contentDir,
            "--fullscreen",
        };
    }
}
