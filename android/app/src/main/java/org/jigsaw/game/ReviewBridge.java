package org.jigsaw.game;

import android.app.Activity;

import com.google.android.play.core.review.ReviewInfo;
import com.google.android.play.core.review.ReviewManager;
import com.google.android.play.core.review.ReviewManagerFactory;

import java.util.HashMap;
import java.util.Map;

/**
 * The Play in-app review flow behind the native PlayReviewService: requestReviewFlow answers with a
 * token for the ReviewInfo obtained (or an error), launchReviewFlow shows the dialog for that token.
 * Answers go back to native code, which posts them to the game's main thread.
 */
final class ReviewBridge {
    // Error codes as the native side knows them (ReviewErrorCode).
    static final int NO_ERROR = 0;
    static final int SERVICE_UNAVAILABLE = 1;
    static final int INVALID_REQUEST = 2;
    static final int INTERNAL_ERROR = 3;

    private static Activity activity;
    private static ReviewManager manager;
    private static final Map<Integer, ReviewInfo> infos = new HashMap<>();
    private static int nextToken = 1;

    private ReviewBridge() {}

    static void attach(Activity owner) {
        activity = owner;
        manager = ReviewManagerFactory.create(owner);
    }

    /** Called from native code (any thread); answers through onRequestDone. */
    static void requestReviewFlow(final long callback) {
        activity.runOnUiThread(() -> manager.requestReviewFlow().addOnCompleteListener(task -> {
            if (!task.isSuccessful()) {
                onRequestDone(callback, SERVICE_UNAVAILABLE, 0);
                return;
            }
            int token;
            synchronized (infos) {
                token = nextToken++;
                infos.put(token, task.getResult());
            }
            onRequestDone(callback, NO_ERROR, token);
        }));
    }

    /** Each token serves one launch; answers through onLaunchDone. */
    static void launchReviewFlow(final int token, final long callback) {
        final ReviewInfo info;
        synchronized (infos) {
            info = infos.remove(token);
        }
        if (info == null) {
            onLaunchDone(callback, INVALID_REQUEST);
            return;
        }
        activity.runOnUiThread(() -> manager.launchReviewFlow(activity, info).addOnCompleteListener(
            task -> onLaunchDone(callback, task.isSuccessful() ? NO_ERROR : INTERNAL_ERROR)));
    }

    private static native void onRequestDone(long callback, int error, int token);
    private static native void onLaunchDone(long callback, int error);
}
