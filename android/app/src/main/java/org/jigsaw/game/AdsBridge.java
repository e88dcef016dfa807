package org.jigsaw.game;

import android.app.Activity;
import android.view.Gravity;
import android.widget.FrameLayout;

import androidx.annotation.NonNull;

import com.google.android.gms.ads.AdListener;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;

/**
 * The advert SDK behind the native AdNetwork on Android: the same three formats (interstitial,
 * rewarded, banner) and the same moments the simulated network reports. Native code calls the static
 * methods from any thread; every event goes back through onAdEvent, and the native side queues it
 * for the network's frame pump as it does with the simulated network's callbacks. Capping, pacing and
 * placements stay in the native AdNetwork (AdCapping), so they behave as on desktop.
 */
final class AdsBridge {
    // Formats and events as the native side numbers them (AdFormat, AdListener's callbacks).
    static final int INTERSTITIAL = 0, REWARDED = 1, BANNER = 2;
    static final int INITIALIZED = 0, LOADED = 1, LOAD_FAILED = 2, OPENED = 3, SHOW_FAILED = 4,
        CLOSED = 5, REWARDED_EARNED = 6;

    private static Activity activity;
    private static InterstitialAd interstitial;
    private static RewardedAd rewarded;
    private static AdView banner;

    private AdsBridge() {}

    static void attach(Activity owner) {
        activity = owner;
    }

    static void init() {
        activity.runOnUiThread(() -> MobileAds.initialize(activity, status -> onAdEvent(BANNER, INITIALIZED, 0, "")));
    }

    static void loadInterstitial(final String unitId) {
        activity.runOnUiThread(() -> InterstitialAd.load(activity, unitId, new AdRequest.Builder().build(),
            new InterstitialAdLoadCallback() {
                @Override public void onAdLoaded(@NonNull InterstitialAd ad) {
                    interstitial = ad;
                    ad.setFullScreenContentCallback(fullScreen(INTERSTITIAL));
                    onAdEvent(INTERSTITIAL, LOADED, 0, "");
                }
                @Override public void onAdFailedToLoad(@NonNull LoadAdError error) {
                    onAdEvent(INTERSTITIAL, LOAD_FAILED, error.getCode(), error.getMessage());
                }
            }));
    }

    static void showInterstitial() {
        activity.runOnUiThread(() -> {
            if (interstitial == null) {
                onAdEvent(INTERSTITIAL, SHOW_FAILED, 0, "not loaded");
                return;
            }
            interstitial.show(activity);
            interstitial = null;
        });
    }

    static void loadRewarded(final String unitId) {
        activity.runOnUiThread(() -> RewardedAd.load(activity, unitId, new AdRequest.Builder().build(),
            new RewardedAdLoadCallback() {
                @Override public void onAdLoaded(@NonNull RewardedAd ad) {
                    rewarded = ad;
                    ad.setFullScreenContentCallback(fullScreen(REWARDED));
                    onAdEvent(REWARDED, LOADED, 0, "");
                }
                @Override public void onAdFailedToLoad(@NonNull LoadAdError error) {
                    onAdEvent(REWARDED, LOAD_FAILED, error.getCode(), error.getMessage());
                }
            }));
    }

    static void showRewarded() {
        activity.runOnUiThread(() -> {
            if (rewarded == null) {
                onAdEvent(REWARDED, SHOW_FAILED, 0, "not loaded");
                return;
            }
            rewarded.show(activity, reward -> onAdEvent(REWARDED, REWARDED_EARNED, reward.getAmount(), reward.getType()));
            rewarded = null;
        });
    }

    static void showBanner(final String unitId, final boolean visible) {
        activity.runOnUiThread(() -> {
            if (banner == null) {
                banner = new AdView(activity);
                banner.setAdUnitId(unitId);
                banner.setAdSize(AdSize.BANNER);
                banner.setAdListener(new AdListener() {
                    @Override public void onAdLoaded() { onAdEvent(BANNER, LOADED, 0, ""); }
                    @Override public void onAdFailedToLoad(@NonNull LoadAdError error) {
                        onAdEvent(BANNER, LOAD_FAILED, error.getCode(), error.getMessage());
                    }
                });
                FrameLayout.LayoutParams params = new FrameLayout.LayoutParams(
                    FrameLayout.LayoutParams.WRAP_CONTENT, FrameLayout.LayoutParams.WRAP_CONTENT,
                    Gravity.BOTTOM | Gravity.CENTER_HORIZONTAL);
                activity.addContentView(banner, params);
                banner.loadAd(new AdRequest.Builder().build());
            }
            banner.setVisibility(visible ? AdView.VISIBLE : AdView.GONE);
        });
    }

    private static FullScreenContentCallback fullScreen(final int format) {
        return new FullScreenContentCallback() {
            @Override public void onAdShowedFullScreenContent() { onAdEvent(format, OPENED, 0, ""); }
            @Override public void onAdFailedToShowFullScreenContent(@NonNull com.google.android.gms.ads.AdError error) {
                onAdEvent(format, SHOW_FAILED, error.getCode(), error.getMessage());
            }
            @Override public void onAdDismissedFullScreenContent() { onAdEvent(format, CLOSED, 0, ""); }
        };
    }

    private static native void onAdEvent(int format, int event, int code, String message);
}
