package org.jigsaw.game;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Copies the content packed in the APK's assets (assets/ and host/) into the app's no-backup files
 * folder once per installed version: the game reads content and the bundled host through file paths
 * and file:// URLs, which APK assets do not have. A half-finished copy is never marked done.
 */
final class ContentUnpacker {
    private static final String TAG = "jigsaw";
    private final Context context;

    ContentUnpacker(Context context) {
        this.context = context;
    }

    /** The content folder; unpacked again after an update. */
    String unpack() {
        File root = new File(context.getNoBackupFilesDir(), "content");
        File stamp = new File(root, ".version");
        String version = installedVersion();
        if (version.equals(readStamp(stamp))) return root.getAbsolutePath();
        deleteTree(root);
        try {
            copyTree(context.getAssets(), "assets", new File(root, "assets"));
            copyTree(context.getAssets(), "host", new File(root, "host"));
            try (OutputStream out = new FileOutputStream(stamp)) {
                out.write(version.getBytes("UTF-8"));
            }
        } catch (IOException e) {
            Log.e(TAG, "content could not be unpacked: " + e);
        }
        return root.getAbsolutePath();
    }

    private String installedVersion() {
        try {
            PackageInfo info = context.getPackageManager().getPackageInfo(context.getPackageName(), 0);
            return info.versionName + "/" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    private static String readStamp(File stamp) {
        if (!stamp.isFile()) return "";
        try (InputStream in = new java.io.FileInputStream(stamp)) {
            byte[] bytes = new byte[(int) stamp.length()];
            int read = in.read(bytes);
            return new String(bytes, 0, Math.max(read, 0), "UTF-8");
        } catch (IOException e) {
            return "";
        }
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            target.getParentFile().mkdirs();
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                int n;
                while ((n = in.read(buffer)) > 0) out.write(buffer, 0, n);
            }
            return;
        }
        target.mkdirs();
        for (String child : children) copyTree(assets, path + "/" + child, new File(target, child));
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        file.delete();
    }
}
